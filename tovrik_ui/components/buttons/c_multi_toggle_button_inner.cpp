#include "tovrik_ui/components/buttons/c_multi_toggle_button_inner.h"

#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"
#include "tovrik_ui/utils/text_painter.h"

namespace tovrik_ui {

QSizeF CMultiToggleButtonInner::naturalSize(const QString &text, const IconData &icon)
{
    const QSizeF t = TextPainter::lineSize(text, AppTextStyles::regular14());
    const qreal w = t.width() + (icon.isNull() ? 0 : iconSize + iconGap);
    return {w + 2 * paddingH, std::max(t.height(), icon.isNull() ? 0 : iconSize) + 2 * paddingV};
}

void CMultiToggleButtonInner::paintFill(QPainter &painter, const QRectF &rect, qreal radius, const QColor &fill)
{
    BoxPainter::paintBox(painter, rect, CornerRadii::all(radius), fill);
}

void CMultiToggleButtonInner::paintContent(QPainter &painter, const QRectF &rect, const QString &text,
                                           const IconData &icon, const QColor &color)
{
    const QRectF inner = rect.adjusted(paddingH, paddingV, -paddingH, -paddingV);
    const QSizeF natural = naturalSize(text, icon);
    const qreal contentWidth = std::min(inner.width(), natural.width() - 2 * paddingH);
    qreal x = inner.left() + (inner.width() - contentWidth) / 2;
    if (!icon.isNull()) {
        IconPainter::paint(painter, QRectF(x, inner.center().y() - iconSize / 2, iconSize, iconSize), icon, iconSize, color);
        x += iconSize + iconGap;
    }
    TextPainter::paintLine(painter, QRectF(x, inner.top(), inner.right() - x, inner.height()), text,
                           AppTextStyles::regular14().copyWith(color));
}

} // namespace tovrik_ui
