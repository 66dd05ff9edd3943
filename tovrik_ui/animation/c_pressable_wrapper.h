#pragma once

#include "tovrik_ui/animation/motion_wrapper.h"
#include "tovrik_ui/animation/press_scale.h"

#include <functional>

namespace tovrik_ui {

// The press effect around a child that does not paint itself: while the pointer is held on it
// the child shrinks to 96 % on a spring and returns when released. With a tap callback a press
// released inside calls it; without one the raw pointer is tracked, so a child that handles its
// own taps still shrinks. Disabled: no scaling; a tap callback is still called. Self-painting
// components (TappableWidget) press themselves and need no wrapper.
class CPressableWrapper : public MotionWrapper {
    Q_OBJECT
public:
    CPressableWrapper(QWidget *child, std::function<void()> onTap = {}, bool enabled = true, QWidget *parent = nullptr);

    const PressScale &pressScale() const { return m_press; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QObject *object);

    std::function<void()> m_onTap;
    bool m_enabled;
    bool m_down = false;
    PressScale m_press;
};

} // namespace tovrik_ui
