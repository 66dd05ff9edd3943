/*
 * Draws one printer as a card with an icon square, its name and id, and an action button. The
 * printer's state is fixed at construction: it picks the button's label and handler and the accent
 * colour, so a change of state needs a new tile. One function computes all the rectangles, and
 * both arranging the button and painting the rest read them from it, which keeps the child widget
 * and the painted parts aligned.
 */
#include "tovrik/presentation/printing/niimbot/niimbot_device_tile.h"

#include "tovrik/domain/states/niimbot_device.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/feedback/progress_spinner.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tovrik {

using namespace tovrik_ui;

namespace {

constexpr qreal tilePadding = 12, square = 44, glyph = 24, tileGap = 12, lineGap = 2;

} // namespace

// Starts out as a plain connect button and is then adjusted. Being connected wins over connecting
// if both are set. The connecting form gets a spinner and no handler, so a press does nothing. In
// the last form onConnect may be empty, as when another printer is being connected.
NiimbotDeviceActionButton::NiimbotDeviceActionButton(bool connected, bool connecting, std::function<void()> onConnect,
                                                     std::function<void()> onDisconnect, QWidget *parent)
    : CButton(CButtonType::secondary, CButtonSize::medium, localised(&Translations::connect), {}, parent)
{
    setObjectName(QStringLiteral("niimbotDeviceAction"));
    if (connected) {
        setLabel(localised(&Translations::disconnect));
        setOnPressed(std::move(onDisconnect));
    } else if (connecting) {
        setType(CButtonType::primaryDisabled);
        setLabel(localised(&Translations::connecting));
        auto *spinner = new ProgressSpinner(16);
        spinner->setColor([](const CustomColorScheme &s) { return s.textTertiary; });
        setLeading(spinner);
    } else {
        setOnPressed(std::move(onConnect));
    }
}

NiimbotDeviceTile::NiimbotDeviceTile(const NiimbotDevice &device, bool connected, bool connecting, std::function<void()> onConnect,
                                     std::function<void()> onDisconnect, QWidget *parent)
    : SurfaceCard(CSurfaceType::elevated, parent), m_deviceId(device.id), m_connected(connected), m_name(device.name), m_id(device.id),
      m_button(new NiimbotDeviceActionButton(connected, connecting, std::move(onConnect), std::move(onDisconnect), this))
{
    setObjectName(QStringLiteral("niimbotDeviceTile"));
}

QColor NiimbotDeviceTile::accentColor() const { return m_connected ? scheme().green : scheme().purple; }

// Lays out a single row: icon at the left, button at the right, text in between, each centred
// vertically on the tallest. The text heights are those of one line, since name and id are painted
// as single lines.
NiimbotDeviceTile::Places NiimbotDeviceTile::places(int width) const
{
    Places p;
    const QRectF box = contentBox(width, QMarginsF(tilePadding, tilePadding, tilePadding, tilePadding));
    const QSizeF button = m_button->sizeHint();
    const CustomColorScheme &s = scheme();
    const qreal nameHeight = m_name.block(texts(), s.textStyles.bold16Primary()).lineSize().height();
    const qreal idHeight = m_id.block(texts(), s.textStyles.regular14Secondary()).lineSize().height();
    const qreal columnHeight = nameHeight + lineGap + idHeight;
    // With a name 24 high and an id 20, the column is 24 + 2 + 20 = 46, which beats the square's
    // 44; if the button is no taller, the icon then sits 1 below the row's top.
    const qreal rowHeight = std::max({square, columnHeight, button.height()});
    const qreal top = box.top();
    p.icon = QRectF(box.left(), top + (rowHeight - square) / 2, square, square);
    p.button = QRectF(QPointF(box.right() - button.width(), top + (rowHeight - button.height()) / 2), button);
    const qreal left = p.icon.right() + tileGap;
    // The button keeps its full size and the text takes the rest. With the icon ending at 57 and
    // the button starting at 200, the text starts at 69 and is 200 - 12 - 69 = 119 wide; it stops
    // at 0 when the tile is too narrow.
    const qreal textWidth = std::max<qreal>(0, p.button.left() - tileGap - left);
    const qreal columnTop = top + (rowHeight - columnHeight) / 2;
    p.name = QRectF(left, columnTop, textWidth, nameHeight);
    p.id = QRectF(left, columnTop + nameHeight + lineGap, textWidth, idHeight);
    p.height = int(std::ceil(top + rowHeight + tilePadding + CSurface::borderWidth));
    return p;
}

int NiimbotDeviceTile::arrange(int width, bool place) const
{
    const Places p = places(width);
    // The button moves only when placing is asked for, so a height can be measured for some other
    // width without disturbing the current layout.
    if (place)
        m_button->setGeometry(p.button.toRect());
    return p.height;
}

void NiimbotDeviceTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSurface(painter);
    const CustomColorScheme &s = scheme();
    // Computed from the current width with the same function that placed the button, so the
    // painted text ends before it.
    const Places p = places(width());
    const QColor accent = accentColor();
    BoxPainter::paintBox(painter, p.icon, CornerRadii::all(12), CustomColorScheme::tint20(accent));
    IconPainter::paint(painter, p.icon, screen_icons::printer, glyph, accent);
    m_name.block(texts(), s.textStyles.bold16Primary()).paintLine(painter, p.name);
    m_id.block(texts(), s.textStyles.regular14Secondary()).paintLine(painter, p.id);
}

} // namespace tovrik
