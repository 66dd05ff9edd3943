#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/utils/tappable_widget.h"

#include <functional>

namespace tovrik_ui {

// The kit's on/off switch: a pill 70 × 35 (radius 20, padding 4) with a round knob of 25. On: a
// primary track and a white knob on the right; off: a grey track and a knob in the secondary text
// colour on the left. A tap reports the opposite of the value shown; the knob slides (200 ms)
// when the caller passes the new value back with setValue. Never disabled.
class CSwitch : public TappableWidget {
    Q_OBJECT
public:
    static constexpr int slideMs = 200;
    static constexpr QSize switchSize{70, 35};
    static constexpr qreal knobSize = 25, padding = 4, radius = 20;

    CSwitch(bool value, std::function<void(bool)> onChanged, QWidget *parent = nullptr);

    // The knob slides to the new value while the switch is shown, unless `animate` is false.
    void setValue(bool value, bool animate = true);
    bool value() const { return m_value; }
    // 0 with the knob on the left, 1 on the right (during a slide in between).
    qreal position() const;
    QRectF knobRect() const;
    QColor trackColor() const;
    QColor knobColor() const;
    // The track and knob of either value in the active scheme.
    QColor trackColorFor(bool on) const;
    QColor knobColorFor(bool on) const;

    QSize sizeHint() const override { return switchSize; }

protected:
    void paintEvent(QPaintEvent *event) override;
    QPainterPath inkShape() const override;
    bool inkEnabled() const override { return false; }

private:
    bool m_value;
    std::function<void(bool)> m_onChanged;
    TimedAnimation m_slide;
};

} // namespace tovrik_ui
