/*
 * Draws the discovery page's error banner and its two centred notices, for Bluetooth being off and
 * for no devices. The banner paints its own icon and text, and both its height and its painting
 * come from the same text rectangle, so they agree at any width. The notices are ordinary widget
 * columns put together by shared helpers that place the glyph on top.
 */
#include "tovrik/presentation/printing/niimbot/device_discovery_states.h"

#include "tovrik/application/use_cases/niimbot/check_bluetooth_status.h"
#include "tovrik/application/use_cases/niimbot/niimbot_use_case_providers.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/icon_painter.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Shared by the banner's measuring and painting; the text begins iconSize + iconGap, 36, right of
// the content box's left edge.
constexpr qreal padding = 16, iconSize = 24, iconGap = 12;

// The Bluetooth glyph above `items`, all centred.
void centredColumn(QWidget *owner, QList<LayoutItem> items)
{
    // Prepended here so that callers pass only what goes below the glyph.
    items.prepend(aligned(new IconGlyph(screen_icons::bluetooth, 48, [](const CustomColorScheme &s) { return s.textTertiary; }), Qt::AlignHCenter));
    Column(std::move(items)).margins(Spacing::large).spacing(Spacing::medium).attachTo(owner);
}

TextSpanView *centredText(const UiText &text, TextStyleBuilder style)
{
    auto *view = TextSpanView::plain(text, std::move(style), true);
    view->setAlignment(Qt::AlignHCenter);
    return view;
}

} // namespace

DeviceDiscoveryErrorBanner::DeviceDiscoveryErrorBanner(const UiText &text, QWidget *parent)
    : SurfaceCard(CSurfaceType::elevated, parent), m_text(text)
{
    setObjectName(QStringLiteral("deviceDiscoveryError"));
}

// Places the text to the right of the icon, wrapped to what is left of the content box. A box from
// 17 to 283 gives text from 53 to 283, 230 wide; a box too narrow for the icon gives width 0, not
// a negative one.
QRectF DeviceDiscoveryErrorBanner::textRect(int width) const
{
    const QRectF box = contentBox(width, QMarginsF(padding, padding, padding, padding));
    const qreal left = box.left() + iconSize + iconGap;
    const qreal textWidth = std::max<qreal>(0, box.right() - left);
    const qreal height = m_text.block(texts(), scheme().textStyles.regular14Primary()).heightForWidth(textWidth);
    // Text shorter than the icon is centred against it: 20 high beside 24 starts 2 lower. Taller
    // text starts level with the icon's top and grows downwards.
    return QRectF(left, box.top() + std::max<qreal>(0, (iconSize - height) / 2), textWidth, height);
}

// The height follows whichever reaches lower, the text or the icon, plus the bottom padding and
// border. It is rounded up so that a fractional text height is not cut off. The place flag goes
// unused, as the banner has no child widgets to position.
int DeviceDiscoveryErrorBanner::arrange(int width, bool) const
{
    const QRectF text = textRect(width);
    const qreal top = contentBox(width, QMarginsF(padding, padding, padding, padding)).top();
    return int(std::ceil(std::max(text.bottom(), top + iconSize) + padding + CSurface::borderWidth));
}

void DeviceDiscoveryErrorBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSurface(painter);
    const QRectF box = contentBox(width(), QMarginsF(padding, padding, padding, padding));
    IconPainter::paint(painter, QRectF(box.left(), box.top(), iconSize, iconSize), CIcons::warning, iconSize, scheme().red);
    // Uses the same style as textRect; a different one here would wrap differently from the height
    // that was measured.
    m_text.block(texts(), scheme().textStyles.regular14Primary()).paintWrapped(painter, textRect(width()));
}

BluetoothDisabledState::BluetoothDisabledState(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bluetoothDisabledState"));
    auto *enable = new CButton(CButtonType::primary, CButtonSize::large, localised(&Translations::enableBluetooth));
    enable->setObjectName(QStringLiteral("enableBluetooth"));
    // The scope is looked up on the press, not in the constructor, where this widget may not yet
    // have a parent to find it through.
    enable->setOnPressed([this] { ProviderScope::of(this).read(checkBluetoothStatusProvider)->enableBluetooth(); });
    centredColumn(this, {centredText(localised(&Translations::bluetoothIsNotEnabled), [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); }),
                         centredText(localised(&Translations::enableBluetoothInstructions),
                                     [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); }),
                         aligned(enable, Qt::AlignHCenter)});
}

NoDevicesFoundState::NoDevicesFoundState(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("noDevicesFoundState"));
    centredColumn(this, {centredText(localised(&Translations::noDevicesFound), [](const CustomColorScheme &s) { return s.textStyles.bold16Secondary(); })});
}

} // namespace tovrik
