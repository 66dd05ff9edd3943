/*
 * Measures and paints one option of a segmented selector, working only from the values passed in.
 * naturalSize is the shared measure: paintContent calls it too, to centre the icon and text as one
 * group. Fill and content are separate calls, so a caller can draw something between them.
 */
#include "tovrik_ui/components/buttons/c_multi_toggle_button_inner.h"

#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"

namespace tovrik_ui {

QSizeF CMultiToggleButtonInner::naturalSize(const TextBlock &text, const IconData &icon)
{
    const QSizeF t = text.lineSize();
    // A 50 by 20 text with an icon gives 50 + 22 + 48 = 120 wide and 20 + 16 = 36 high.
    const qreal w = t.width() + (icon.isNull() ? 0 : iconSize + iconGap);
    return {w + 2 * paddingH, std::max(t.height(), icon.isNull() ? 0 : iconSize) + 2 * paddingV};
}

void CMultiToggleButtonInner::paintFill(QPainter &painter, const QRectF &rect, qreal radius, const QColor &fill)
{
    BoxPainter::paintBox(painter, rect, CornerRadii::all(radius), fill);
}

void CMultiToggleButtonInner::paintContent(QPainter &painter, const QRectF &rect, const TextBlock &text,
                                           const IconData &icon, const QColor &color)
{
    const QRectF inner = rect.adjusted(paddingH, paddingV, -paddingH, -paddingV);
    const QSizeF natural = naturalSize(text, icon);
    // In a rectangle that is too narrow the group is capped at the inner width, so it starts at
    // the left padding and not left of it.
    const qreal contentWidth = std::min(inner.width(), natural.width() - 2 * paddingH);
    qreal x = inner.left() + (inner.width() - contentWidth) / 2;
    if (!icon.isNull()) {
        IconPainter::paint(painter, QRectF(x, inner.center().y() - iconSize / 2, iconSize, iconSize), icon, iconSize, color);
        x += iconSize + iconGap;
    }
    // The block carries the face; the colour is given here.
    TextBlock shown = text;
    shown.setText(text.plainText(), AppTextStyles::regular14().copyWith(color));
    shown.paintLine(painter, QRectF(x, inner.top(), inner.right() - x, inner.height()));
}

} // namespace tovrik_ui
