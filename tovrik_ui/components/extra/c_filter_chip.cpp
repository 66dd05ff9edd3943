#include "tovrik_ui/components/extra/c_filter_chip.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"
#include "tovrik_ui/utils/text_painter.h"

#include <QMouseEvent>
#include <QPainter>

namespace tovrik_ui {

namespace {
const QMarginsF padding(12, 4, 4, 4);
constexpr qreal iconSize = 16, iconGap = 6, closeGap = 4, closeSize = 16, closePadding = 4;
} // namespace

QString CFilterChip::displayLabel(const QString &label)
{
    if (label.isEmpty())
        return label;
    const int first = label.at(0).isHighSurrogate() && label.size() > 1 ? 2 : 1;
    return label.left(first).toUpper() + label.mid(first);
}

CFilterChip::CFilterChip(const QString &label, std::function<void()> onRemove, IconData icon, QWidget *parent)
    : TappableWidget(parent), label_(label), onRemove_(std::move(onRemove)), icon_(icon), removal_(250, curves::easeInCubic)
{
    setPressEffect(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    removal_.stop();
    connect(&removal_, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&removal_, &TimedAnimation::finished, this, [this] {
        if (removing_ && !removed_) {
            removed_ = true;
            if (onRemove_)
                onRemove_();
        }
    });
}

QRectF CFilterChip::closeRect() const
{
    const qreal s = closeSize + 2 * closePadding;
    return QRectF(width() - padding.right() - s, (height() - s) / 2, s, s);
}

void CFilterChip::pressClose()
{
    if (removing_)
        return;
    removing_ = true;
    removal_.start();
}

QSize CFilterChip::sizeHint() const
{
    const QSizeF text = TextPainter::lineSize(displayLabel(label_), AppTextStyles::regular14());
    const qreal closeBox = closeSize + 2 * closePadding;
    const qreal w = (icon_.isNull() ? 0 : iconSize + iconGap) + text.width() + closeGap + closeBox;
    return QSizeF(w + padding.left() + padding.right(), std::max(text.height(), closeBox) + padding.top() + padding.bottom())
        .toSize();
}

void CFilterChip::mouseReleaseEvent(QMouseEvent *event)
{
    const bool onClose = closeRect().contains(event->position());
    TappableWidget::mouseReleaseEvent(event);
    if (onClose && event->button() == Qt::LeftButton)
        pressClose();
}

void CFilterChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(removalOpacity());
    applyPressScale(painter);
    const qreal shrink = 1 - 0.2 * removal_.value();
    if (shrink != 1) {
        const QPointF c = QRectF(rect()).center();
        painter.translate(c);
        painter.scale(shrink, shrink);
        painter.translate(-c);
    }
    const CustomColorScheme &s = scheme();
    BoxPainter::paintBox(painter, rect(), CornerRadii::all(8), Qt::transparent, s.border, 1);
    paintInk(painter);
    QRectF inner = QRectF(rect()).marginsRemoved(padding);
    if (!icon_.isNull()) {
        IconPainter::paint(painter, QRectF(inner.left(), inner.center().y() - iconSize / 2, iconSize, iconSize), icon_,
                           iconSize, s.textTertiary);
        inner.setLeft(inner.left() + iconSize + iconGap);
    }
    const QRectF close = closeRect();
    inner.setRight(close.left() - closeGap);
    TextPainter::paintLine(painter, inner, displayLabel(label_), s.textStyles.regular14Tertiary());
    IconPainter::paint(painter, close, CIcons::close, closeSize, s.textTertiary);
}

QPainterPath CFilterChip::inkShape() const { return BoxPainter::roundedPath(closeRect(), CornerRadii::all(4)); }

} // namespace tovrik_ui
