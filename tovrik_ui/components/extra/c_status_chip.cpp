/*
 * Draws a status pill in two ways: as a live widget with animated changes, and through static
 * functions that paint a resting chip into another view. The widget keeps the previous accent and
 * icon beside the current ones, and foreground(), background() and paintEvent() blend between each
 * pair. The static functions hold no state and take scheme, accent and surface from the caller.
 * Both ways share the same padding, icon size and weight rules, so a change to one has to be made
 * in the other.
 */
#include "tovrik_ui/components/extra/c_status_chip.h"

#include "tovrik_ui/theme/contrast.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/color_lerp.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

namespace tovrik_ui {

namespace {
constexpr qreal statusChipPadH = 12, statusChipPadV = 6, statusChipIconSize = 16, statusChipGap = 6;
}

CStatusChip::CStatusChip(const UiText &label, CAccentColor accent, IconData icon, std::function<void()> onTap,
                         bool pressable, QWidget *parent)
    : TappableWidget(parent), m_label(label), m_accent(accent), m_previousAccent(accent), m_icon(icon), m_previousIcon(icon),
      m_pressable(pressable), m_colorTransition(250, curves::easeOutCubic), m_iconFade(150, curves::linear)
{
    setOnTap(std::move(onTap));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Previous and current values start equal and the animations finished, so a new chip appears
    // settled.
    m_colorTransition.finish();
    m_iconFade.finish();
    connect(&m_colorTransition, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&m_iconFade, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void CStatusChip::setAccent(CAccentColor accent)
{
    if (accent == m_accent)
        return;
    // The old accent has to be saved before it is overwritten, as it is the starting end of both
    // colour blends.
    m_previousAccent = m_accent;
    m_accent = accent;
    m_colorTransition.start();
}

void CStatusChip::setIcon(IconData icon)
{
    if (icon == m_icon)
        return;
    m_previousIcon = m_icon;
    m_icon = icon;
    m_iconFade.start();
    // An icon and its gap take 22 of the width, so gaining or losing one changes the preferred
    // size.
    updateGeometry();
}

QColor CStatusChip::foreground() const
{
    return lerpColor(scheme().accentColor(m_previousAccent), scheme().accentColor(m_accent), m_colorTransition.value());
}

QColor CStatusChip::background() const
{
    return lerpColor(scheme().accentTint20For(m_previousAccent), scheme().accentTint20For(m_accent), m_colorTransition.value());
}

TextStyle CStatusChip::labelStyle() const
{
    // The colour is the blended one, so the style differs from frame to frame during a transition.
    return (scheme().isDark() ? AppTextStyles::regular14() : AppTextStyles::bold14()).copyWith(foreground());
}

// Only a regular glyph in the light scheme is swapped; an icon of another style is drawn as given.
IconData CStatusChip::drawnIcon(IconData icon) const
{
    // The icon font has no variable weight: its bold face stands for the heavy weight.
    return !scheme().isDark() && icon.style == CIconStyle::regular ? icon.inStyle(CIconStyle::bold) : icon;
}

QSize CStatusChip::sizeHint() const
{
    const QSizeF text = m_label.block(texts(), labelStyle()).lineSize();
    // With an icon and a label 40 wide the width is 24 + 22 + 40 = 86. The height is 12 plus the
    // taller of text and icon.
    return QSizeF(2 * statusChipPadH + (m_icon.isNull() ? 0 : statusChipIconSize + statusChipGap) + text.width(), 2 * statusChipPadV + std::max(text.height(), statusChipIconSize))
        .toSize();
}

void CStatusChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    applyMotion(painter);
    BoxPainter::paintBox(painter, rect(), CornerRadii::all(12), background());
    paintInk(painter);
    QRectF inner = QRectF(rect()).adjusted(statusChipPadH, statusChipPadV, -statusChipPadH, -statusChipPadV);
    const QColor fg = foreground();
    // Also entered when the icon has just been removed, because the previous one still has to fade
    // out.
    if (!m_icon.isNull() || (m_iconFade.isRunning() && !m_previousIcon.isNull())) {
        const QRectF box(inner.left(), inner.center().y() - statusChipIconSize / 2, statusChipIconSize, statusChipIconSize);
        const qreal t = m_iconFade.value();
        painter.save();
        if (t < 1 && !m_previousIcon.isNull()) {
            painter.setOpacity(1 - t);
            IconPainter::paint(painter, box, drawnIcon(m_previousIcon), statusChipIconSize, fg);
        }
        painter.setOpacity(t);
        IconPainter::paint(painter, box, drawnIcon(m_icon), statusChipIconSize, fg);
        painter.restore();
        // Only the current icon moves the label, in step with sizeHint().
        if (!m_icon.isNull())
            inner.setLeft(inner.left() + statusChipIconSize + statusChipGap);
    }
    m_label.block(texts(), labelStyle()).paintLine(painter, inner);
}

TextStyle CStatusChip::restingLabelStyle(const CustomColorScheme &s, CAccentColor accent, const QColor &surface)
{
    return (s.isDark() ? AppTextStyles::regular14() : AppTextStyles::bold14()).copyWith(restingContent(s, accent, surface));
}

QColor CStatusChip::restingContent(const CustomColorScheme &s, CAccentColor accent, const QColor &surface)
{
    // A default-constructed colour is invalid and means that the surface is unknown: the plain
    // accent is used.
    if (!surface.isValid())
        return s.accentColor(accent);
    // The tint is translucent, so what lies behind the text is the tint laid over the surface.
    // Contrast is judged against that result, not against the tint alone.
    return contrast::legibleOn(s, contrast::over(s.accentTint20For(accent), surface), s.accentColor(accent));
}

QSizeF CStatusChip::restingSize(const TextBlock &label, bool hasIcon)
{
    // Uses the measures that paintResting() draws with and leaves the size unrounded. The label
    // must already be laid out in restingLabelStyle().
    const QSizeF text = label.lineSize();
    return {2 * statusChipPadH + (hasIcon ? statusChipIconSize + statusChipGap : 0) + text.width(), 2 * statusChipPadV + std::max(text.height(), statusChipIconSize)};
}

void CStatusChip::paintResting(QPainter &painter, const QRectF &box, const CustomColorScheme &s, CAccentColor accent,
                               const TextBlock &label, IconData icon, const QColor &surface)
{
    // The label brings its own colour, while the icon's is worked out here. The caller has to give
    // restingLabelStyle() the same scheme, accent and surface, or the two can differ.
    BoxPainter::paintBox(painter, box, CornerRadii::all(12), s.accentTint20For(accent));
    QRectF inner = box.adjusted(statusChipPadH, statusChipPadV, -statusChipPadH, -statusChipPadV);
    if (!icon.isNull()) {
        // The same choice as drawnIcon(), made from the scheme passed in because there is no
        // widget to ask.
        const IconData drawn = !s.isDark() && icon.style == CIconStyle::regular ? icon.inStyle(CIconStyle::bold) : icon;
        IconPainter::paint(painter, QRectF(inner.left(), inner.center().y() - statusChipIconSize / 2, statusChipIconSize, statusChipIconSize), drawn, statusChipIconSize,
                           restingContent(s, accent, surface));
        inner.setLeft(inner.left() + statusChipIconSize + statusChipGap);
    }
    label.paintLine(painter, inner);
}

QPainterPath CStatusChip::inkShape() const { return BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(12)); }

} // namespace tovrik_ui
