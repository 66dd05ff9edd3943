#include "tovrik_ui/components/extra/c_option_chip.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/color_lerp.h"
#include "tovrik_ui/utils/icon_painter.h"
#include "tovrik_ui/utils/text_painter.h"

#include <QPainter>

namespace tovrik_ui {

namespace {
constexpr qreal padH = 16, padV = 10, iconSize = 20, gap = 8;
}

COptionChip::COptionChip(const QString &label, IconData icon, bool selected, std::function<void()> onTap,
                         const QString &value, std::optional<CAccentColor> accent, IconData selectedIcon, QWidget *parent)
    : TappableWidget(parent), label_(label), value_(value), accent_(accent), icon_(icon), selectedIcon_(selectedIcon),
      selected_(selected), transition_(250, curves::easeOutCubic), iconFade_(150, curves::linear)
{
    setOnTap(std::move(onTap));
    setPressEffect(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    transition_.finish();
    iconFade_.finish();
    connect(&transition_, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&iconFade_, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void COptionChip::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    transition_.start();
    iconFade_.start();
    updateGeometry();
}

void COptionChip::setValue(const QString &value)
{
    value_ = value;
    updateGeometry();
    update();
}

QColor COptionChip::foregroundFor(bool selected) const
{
    if (!selected)
        return scheme().textTertiary;
    return accent_ ? scheme().accentColor(*accent_) : scheme().primary;
}

QColor COptionChip::backgroundFor(bool selected) const
{
    if (!selected)
        return scheme().surfaceElevated;
    return accent_ ? scheme().accentTint20For(*accent_) : CustomColorScheme::withAlpha(scheme().primary, 0x33);
}

IconData COptionChip::iconFor(bool selected) const
{
    return selected && !selectedIcon_.isNull() ? selectedIcon_ : icon_;
}

QColor COptionChip::foreground() const
{
    return lerpColor(foregroundFor(!selected_), foregroundFor(selected_), transition_.value());
}

QColor COptionChip::background() const
{
    return lerpColor(backgroundFor(!selected_), backgroundFor(selected_), transition_.value());
}

IconData COptionChip::shownIcon() const { return iconFor(selected_); }

QList<TextSpan::Run> COptionChip::textRuns() const
{
    const QColor fg = foreground();
    if (selected_ && !value_.isEmpty())
        return {{label_ + QStringLiteral(": "), AppTextStyles::regular16().copyWith(fg)},
                {value_, AppTextStyles::bold16().copyWith(fg)}};
    return {{label_, (selected_ ? AppTextStyles::bold16() : AppTextStyles::regular16()).copyWith(fg)}};
}

QSize COptionChip::sizeHint() const
{
    const QSizeF text = TextPainter::lineSize(textRuns());
    return QSizeF(2 * padH + iconSize + gap + text.width(), 2 * padV + std::max(iconSize, text.height())).toSize();
}

void COptionChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    applyPressScale(painter);
    BoxPainter::paintBox(painter, rect(), CornerRadii::all(12), background());
    paintInk(painter);
    const QRectF inner = QRectF(rect()).adjusted(padH, padV, -padH, -padV);
    const QRectF box(inner.left(), inner.center().y() - iconSize / 2, iconSize, iconSize);
    const QColor fg = foreground();
    const qreal t = iconFade_.value();
    painter.save();
    if (t < 1) {
        painter.setOpacity(1 - t);
        IconPainter::paint(painter, box, iconFor(!selected_), iconSize, fg);
    }
    painter.setOpacity(t);
    IconPainter::paint(painter, box, shownIcon(), iconSize, fg);
    painter.restore();
    TextPainter::paintLine(painter, inner.adjusted(iconSize + gap, 0, 0, 0), textRuns());
}

QPainterPath COptionChip::inkShape() const { return BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(12)); }

} // namespace tovrik_ui
