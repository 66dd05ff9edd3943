#include "tovrik_ui/components/extra/c_status_chip.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/color_lerp.h"
#include "tovrik_ui/utils/icon_painter.h"
#include "tovrik_ui/utils/text_painter.h"

#include <QPainter>

namespace tovrik_ui {

namespace {
constexpr qreal padH = 12, padV = 6, iconSize = 16, gap = 6;
}

CStatusChip::CStatusChip(const QString &label, CAccentColor accent, IconData icon, std::function<void()> onTap,
                         bool pressable, QWidget *parent)
    : TappableWidget(parent), label_(label), accent_(accent), previousAccent_(accent), icon_(icon), previousIcon_(icon),
      pressable_(pressable), colorTransition_(250, curves::easeOutCubic), iconFade_(150, curves::linear)
{
    setOnTap(std::move(onTap));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    colorTransition_.finish();
    iconFade_.finish();
    connect(&colorTransition_, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&iconFade_, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void CStatusChip::setAccent(CAccentColor accent)
{
    if (accent == accent_)
        return;
    previousAccent_ = accent_;
    accent_ = accent;
    colorTransition_.start();
}

void CStatusChip::setIcon(IconData icon)
{
    if (icon == icon_)
        return;
    previousIcon_ = icon_;
    icon_ = icon;
    iconFade_.start();
    updateGeometry();
}

QColor CStatusChip::foreground() const
{
    return lerpColor(scheme().accentColor(previousAccent_), scheme().accentColor(accent_), colorTransition_.value());
}

QColor CStatusChip::background() const
{
    return lerpColor(scheme().accentTint20For(previousAccent_), scheme().accentTint20For(accent_), colorTransition_.value());
}

TextStyle CStatusChip::labelStyle() const
{
    return (scheme().isDark() ? AppTextStyles::regular14() : AppTextStyles::bold14()).copyWith(foreground());
}

IconData CStatusChip::drawnIcon(IconData icon) const
{
    // The icon font has no variable weight: its bold face stands for the heavy weight.
    return !scheme().isDark() && icon.style == CIconStyle::regular ? icon.inStyle(CIconStyle::bold) : icon;
}

QSize CStatusChip::sizeHint() const
{
    const QSizeF text = TextPainter::lineSize(label_, labelStyle());
    return QSizeF(2 * padH + (icon_.isNull() ? 0 : iconSize + gap) + text.width(), 2 * padV + std::max(text.height(), iconSize))
        .toSize();
}

void CStatusChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    applyPressScale(painter);
    BoxPainter::paintBox(painter, rect(), CornerRadii::all(12), background());
    paintInk(painter);
    QRectF inner = QRectF(rect()).adjusted(padH, padV, -padH, -padV);
    const QColor fg = foreground();
    if (!icon_.isNull() || (iconFade_.isRunning() && !previousIcon_.isNull())) {
        const QRectF box(inner.left(), inner.center().y() - iconSize / 2, iconSize, iconSize);
        const qreal t = iconFade_.value();
        painter.save();
        if (t < 1 && !previousIcon_.isNull()) {
            painter.setOpacity(1 - t);
            IconPainter::paint(painter, box, drawnIcon(previousIcon_), iconSize, fg);
        }
        painter.setOpacity(t);
        IconPainter::paint(painter, box, drawnIcon(icon_), iconSize, fg);
        painter.restore();
        if (!icon_.isNull())
            inner.setLeft(inner.left() + iconSize + gap);
    }
    TextPainter::paintLine(painter, inner, label_, labelStyle());
}

QPainterPath CStatusChip::inkShape() const { return BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(12)); }

} // namespace tovrik_ui
