/*
 * Paints a sliding on/off switch that reports taps but does not flip itself. A tap passes the
 * opposite value to the callback, and the switch moves once setValue() is called. position() turns
 * the animation into a place between off and on, and the knob and both colours follow it, so they
 * stay in step.
 */
#include "tovrik_ui/components/switch/c_switch.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/color_lerp.h"

#include <QPainter>

namespace tovrik_ui {

CSwitch::CSwitch(bool value, std::function<void(bool)> onChanged, QWidget *parent)
    : TappableWidget(parent), m_value(value), m_onChanged(std::move(onChanged)), m_slide(slideMs, curves::easeInOut)
{
    setFixedSize(switchSize);
    // The switch starts at rest on its first value, without sliding there.
    m_slide.finish();
    connect(&m_slide, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    setOnTap([this] {
        if (m_onChanged) {
            auto onChanged = m_onChanged; // the caller may rebuild this switch
            onChanged(!m_value);
        }
    });
}

// An equal value returns early, leaving a running slide undisturbed. A hidden switch jumps to its
// end even when `animate` is set.
void CSwitch::setValue(bool value, bool animate)
{
    if (value == m_value)
        return;
    m_value = value;
    if (animate && isVisible())
        m_slide.start();
    else
        m_slide.finish();
    update();
}

qreal CSwitch::position() const
{
    const qreal t = m_slide.value();
    return m_value ? t : 1 - t;
}

QColor CSwitch::trackColorFor(bool on) const
{
    const CustomColorScheme &s = scheme();
    if (on)
        return s.primary;
    return s.isDark() ? s.surfaceElevated2 : s.accentGrayTint30();
}

QColor CSwitch::knobColorFor(bool on) const { return on ? scheme().onPrimary : scheme().textSecondary; }

QColor CSwitch::trackColor() const { return lerpColor(trackColorFor(false), trackColorFor(true), position()); }

QColor CSwitch::knobColor() const { return lerpColor(knobColorFor(false), knobColorFor(true), position()); }

// The travel is what the knob and the padding on both sides leave of the width, so position 0 and
// 1 keep the same distance from their edges.
QRectF CSwitch::knobRect() const
{
    const qreal travel = width() - 2 * padding - knobSize;
    return {padding + travel * position(), (height() - knobSize) / 2, knobSize, knobSize};
}

QPainterPath CSwitch::inkShape() const { return BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(radius)); }

void CSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    applyMotion(painter);
    painter.fillPath(inkShape(), trackColor());
    // Ink goes over the track but under the knob, which is drawn last.
    paintInk(painter);
    // Without an outline the knob keeps exactly the size of its rectangle.
    painter.setPen(Qt::NoPen);
    painter.setBrush(knobColor());
    painter.drawEllipse(knobRect());
}

} // namespace tovrik_ui
