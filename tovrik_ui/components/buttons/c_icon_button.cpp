/*
 * Draws an icon inside its padding and sizes the widget to fit both. The icon size follows from
 * the size setting and feeds the size hint as well as the painting.
 */
#include "tovrik_ui/components/buttons/c_icon_button.h"

#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

namespace tovrik_ui {

CIconButton::CIconButton(IconData icon, std::function<void()> onTap, CIconButtonSize size, const QMargins &padding,
                         std::optional<QColor> color, QWidget *parent)
    : TappableWidget(parent), m_icon(icon), m_size(size), m_padding(padding), m_color(color)
{
    setOnTap(std::move(onTap));
    setPressEffect(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor CIconButton::iconColor() const { return m_color.value_or(scheme().textPrimary); }

QSize CIconButton::sizeHint() const
{
    const int s = static_cast<int>(iconSize());
    // A medium icon with a padding of 8 on each side asks for 24 + 8 + 8 = 40 both ways.
    return {s + m_padding.left() + m_padding.right(), s + m_padding.top() + m_padding.bottom()};
}

void CIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    applyMotion(painter);
    paintInk(painter);
    IconPainter::paint(painter, QRectF(rect().marginsRemoved(m_padding)), m_icon, iconSize(), iconColor());
}

// Covers the padding as well as the icon, because it is built from the full widget area.
QPainterPath CIconButton::inkShape() const { return BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(8)); }

} // namespace tovrik_ui
