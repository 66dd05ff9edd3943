/*
 * Draws icons, either on a coloured square or alone, as fixed-size widgets that let mouse events
 * through. The colours are functions called with the active scheme during painting, so a repaint
 * is enough to pick up a new scheme or a changed state behind them.
 */
#include "tovrik_ui/components/tiles/icon_square.h"

#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

IconSquare::IconSquare(CColoredButtonType type, Color fill, IconData icon, Color iconColor, QWidget *parent)
    : KitWidget(parent), m_type(type), m_fill(std::move(fill)), m_icon(icon), m_iconColor(std::move(iconColor))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize IconSquare::sizeHint() const
{
    const int s = static_cast<int>(CColoredIconButton::metrics(m_type).outerSize);
    return {s, s};
}

void IconSquare::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn at its own size and centred, even if the widget is given more room: a 40 square in a
    // widget 60 wide starts at x = 10.
    const qreal s = CColoredIconButton::metrics(m_type).outerSize;
    CColoredIconButton::paintSquare(painter, QRectF((width() - s) / 2, (height() - s) / 2, s, s), m_type, fill(), m_icon, iconColor());
}

IconGlyph::IconGlyph(IconData icon, qreal size, IconSquare::Color color, QWidget *parent)
    : KitWidget(parent), m_icon(icon), m_size(size), m_color(std::move(color))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize IconGlyph::sizeHint() const
{
    // Rounded up so that a fractional size is not cut: 16.5 asks for 17.
    const int s = static_cast<int>(std::ceil(m_size));
    return {s, s};
}

void IconGlyph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    IconPainter::paint(painter, QRectF(rect()), m_icon, m_size, color());
}

} // namespace tovrik_ui
