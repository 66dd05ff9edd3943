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

    QWidget *child() const { return child_; }
    const PressScale &pressScale() const { return press_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QObject *object);

    QWidget *child_;
    std::function<void()> onTap_;
    bool enabled_;
    bool down_ = false;
    PressScale press_;
    TransformEffect *effect_ = nullptr;
};

} // namespace tovrik_ui
