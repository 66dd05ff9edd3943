/*
 * Draws a compact button whose look depends on one selected flag, and sizes it to its label and
 * optional icon. sizeHint and paintEvent use the same padding, icon size and gap, so the space
 * measured is the space painted. Both build the label block from labelStyle, which takes its
 * colour from the current scheme and the selected flag.
 */
#include "tovrik_ui/components/buttons/c_small_outlined_button.h"

#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

namespace tovrik_ui {

namespace {
const QMarginsF smallOutlinedButtonPadding(12, 4, 12, 4);
constexpr qreal smallOutlinedButtonIconSize = 16, smallOutlinedButtonGap = 8;
} // namespace

CSmallOutlinedButton::CSmallOutlinedButton(const UiText &label, std::function<void()> onTap, bool selected,
                                           IconData icon, QWidget *parent)
    : TappableWidget(parent), m_label(label), m_selected(selected), m_icon(icon)
{
    setOnTap(std::move(onTap));
    // Fixed in both directions, so layouts hold the button at its sizeHint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CSmallOutlinedButton::setSelected(bool selected)
{
    // Selection changes colours only, not the measured size, so a repaint is enough and no new
    // layout is requested.
    m_selected = selected;
    update();
}

TextStyle CSmallOutlinedButton::labelStyle() const
{
    return AppTextStyles::regular14().copyWith(m_selected ? scheme().textPrimary : scheme().textTertiary);
}

QSize CSmallOutlinedButton::sizeHint() const
{
    const QSizeF text = m_label.block(texts(), labelStyle()).lineSize();
    const qreal w = text.width() + (m_icon.isNull() ? 0 : smallOutlinedButtonIconSize + smallOutlinedButtonGap);
    // The taller of text and icon sets the height. A 40 by 20 label with an icon gives 40 + 24 +
    // 24 = 88 wide and 20 + 8 = 28 high.
    const qreal h = std::max(text.height(), m_icon.isNull() ? 0.0 : smallOutlinedButtonIconSize);
    return QSizeF(w + smallOutlinedButtonPadding.left() + smallOutlinedButtonPadding.right(), h + smallOutlinedButtonPadding.top() + smallOutlinedButtonPadding.bottom()).toSize();
}

bool CSmallOutlinedButton::event(QEvent *event)
{
    // A button measured before it joined a themed tree had no texts yet: measured again once shown.
    if (event->type() == QEvent::Show)
        updateGeometry();
    return TappableWidget::event(event);
}

void CSmallOutlinedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    applyMotion(painter);
    const CustomColorScheme &s = scheme();
    if (m_selected)
        BoxPainter::paintBox(painter, rect(), CornerRadii::all(8), s.primary);
    else
        BoxPainter::paintBox(painter, rect(), CornerRadii::all(8), Qt::transparent, s.border, 1);
    // Painted after the box and before the icon and label, so the ink covers the fill but not the
    // content.
    paintInk(painter);
    QRectF inner = QRectF(rect()).marginsRemoved(smallOutlinedButtonPadding);
    if (!m_icon.isNull()) {
        IconPainter::paint(painter, QRectF(inner.left(), inner.center().y() - smallOutlinedButtonIconSize / 2, smallOutlinedButtonIconSize, smallOutlinedButtonIconSize), m_icon,
                           smallOutlinedButtonIconSize, s.textTertiary);
        // The label gets what remains to the right of the icon and gap; without an icon it starts
        // at the left padding.
        inner.setLeft(inner.left() + smallOutlinedButtonIconSize + smallOutlinedButtonGap);
    }
    m_label.block(texts(), labelStyle()).paintLine(painter, inner);
}

// Same radius of 8 as the painted box, so the ink keeps to its rounded corners.
QPainterPath CSmallOutlinedButton::inkShape() const { return BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(8)); }

} // namespace tovrik_ui
