/*
 * Draws a chip whose colours, icon and text follow m_selected. setSelected() flips that flag at
 * once and starts two animations; the look being left is not stored but derived as the one for
 * !m_selected. The text and its width change immediately, while paintEvent() blends the colours
 * and icons by the animations' current values.
 */
#include "tovrik_ui/components/extra/c_option_chip.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/color_lerp.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

namespace tovrik_ui {

namespace {
constexpr qreal padH = 16, padV = 10, optionChipIconSize = 20, optionChipGap = 8;
}

COptionChip::COptionChip(const UiText &label, IconData icon, bool selected, std::function<void()> onTap,
                         const UiText &value, std::optional<CAccentColor> accent, IconData selectedIcon, QWidget *parent)
    : TappableWidget(parent), m_label(label), m_value(value), m_accent(accent), m_icon(icon), m_selectedIcon(selectedIcon),
      m_selected(selected), m_transition(250, curves::easeOutCubic), m_iconFade(150, curves::linear)
{
    setOnTap(std::move(onTap));
    setPressEffect(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Both animations start out finished, so the first painting shows the given state without a
    // transition.
    m_transition.finish();
    m_iconFade.finish();
    connect(&m_transition, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&m_iconFade, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void COptionChip::setSelected(bool selected)
{
    // Setting the same state again must not replay the transition.
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_transition.start();
    m_iconFade.start();
    // Selection changes the weight of the label or adds the value, so the preferred width changes
    // too.
    updateGeometry();
}

void COptionChip::setValue(const UiText &value)
{
    m_value = value;
    updateGeometry();
    update();
}

QColor COptionChip::foregroundFor(bool selected) const
{
    if (!selected)
        return scheme().textTertiary;
    return m_accent ? scheme().accentColor(*m_accent) : scheme().primary;
}

QColor COptionChip::backgroundFor(bool selected) const
{
    if (!selected)
        return scheme().surfaceElevated;
    // Alpha 0x33 is 51 of 255, the same 20 % as the accent tints.
    return m_accent ? scheme().accentTint20For(*m_accent) : CustomColorScheme::withAlpha(scheme().primary, 0x33);
}

IconData COptionChip::iconFor(bool selected) const
{
    // Without a selected icon the chip keeps its ordinary one in both states.
    return selected && !m_selectedIcon.isNull() ? m_selectedIcon : m_icon;
}

QColor COptionChip::foreground() const
{
    // At 0 this is the colour of the state just left, at 1 that of the current state.
    return lerpColor(foregroundFor(!m_selected), foregroundFor(m_selected), m_transition.value());
}

QColor COptionChip::background() const
{
    return lerpColor(backgroundFor(!m_selected), backgroundFor(m_selected), m_transition.value());
}

IconData COptionChip::shownIcon() const { return iconFor(m_selected); }

QList<TextSpan::Run> COptionChip::textRuns() const
{
    const QColor fg = foreground();
    const QString label = textOf(m_label);
    const QString value = textOf(m_value);
    // The value shows only while selected: "Size" with "Large" reads "Size: Large" with the value
    // in bold. Selected without a value, the label itself turns bold; unselected it is regular,
    // whatever the value.
    if (m_selected && !value.isEmpty())
        return {{label + QStringLiteral(": "), AppTextStyles::regular16().copyWith(fg)}, {value, AppTextStyles::bold16().copyWith(fg)}};
    return {{label, (m_selected ? AppTextStyles::bold16() : AppTextStyles::regular16()).copyWith(fg)}};
}

const TextBlock &COptionChip::text() const
{
    // The runs are rebuilt on each call, because their colour moves with the transition. The
    // returned reference is to the one shared block, which the next call refills.
    m_text.setRuns(textRuns());
    return m_text;
}

QSize COptionChip::sizeHint() const
{
    const QSizeF line = text().lineSize();
    // The fixed parts take 32 + 20 + 8 = 60 of the width; the height is 20 plus the taller of icon
    // and line.
    return QSizeF(2 * padH + optionChipIconSize + optionChipGap + line.width(), 2 * padV + std::max(optionChipIconSize, line.height())).toSize();
}

void COptionChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    applyMotion(painter);
    BoxPainter::paintBox(painter, rect(), CornerRadii::all(12), background());
    paintInk(painter);
    const QRectF inner = QRectF(rect()).adjusted(padH, padV, -padH, -padV);
    const QRectF box(inner.left(), inner.center().y() - optionChipIconSize / 2, optionChipIconSize, optionChipIconSize);
    const QColor fg = foreground();
    const qreal t = m_iconFade.value();
    // The old icon fades out as the new one fades in over it: at t = 0.25 they are drawn at 0.75
    // and 0.25. Saving and restoring keeps these opacities away from the text.
    painter.save();
    if (t < 1) {
        painter.setOpacity(1 - t);
        IconPainter::paint(painter, box, iconFor(!m_selected), optionChipIconSize, fg);
    }
    painter.setOpacity(t);
    IconPainter::paint(painter, box, shownIcon(), optionChipIconSize, fg);
    painter.restore();
    text().paintLine(painter, inner.adjusted(optionChipIconSize + optionChipGap, 0, 0, 0));
}

QPainterPath COptionChip::inkShape() const { return BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(12)); }

} // namespace tovrik_ui
