#pragma once

#include "tovrik_ui/animation/press_scale.h"

#include <QWidget>

#include <functional>

namespace tovrik_ui {

class TransformEffect;

// The press effect around any child: while the pointer is held on it the child shrinks to 96 %
// on a spring and returns when released. With a tap callback a press released inside calls it;
// without one the raw pointer is tracked, so a child that handles its own taps still shrinks.
// Disabled: no scaling; a tap callback is still called.
class CPressableWrapper : public QWidget {
    Q_OBJECT
public:
    CPressableWrapper(QWidget *child, std::function<void()> onTap = {}, bool enabled = true, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    const PressScale &pressScale() const { return m_press; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QObject *object);

    QWidget *m_child;
    std::function<void()> m_onTap;
    bool m_enabled;
    bool m_down = false;
    PressScale m_press;
    TransformEffect *m_effect = nullptr;
};

} // namespace tovrik_ui
