#include "tovrik_ui/animation/c_shake_animation.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/animation/transform_effect.h"

#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace tovrik_ui {

CShakeAnimation::CShakeAnimation(QWidget *child, bool trigger, int oscillations, qreal amplitude, QWidget *parent)
    : QWidget(parent), child_(child), trigger_(trigger), oscillations_(oscillations), amplitude_(amplitude),
      animation_(250, curves::linear)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    effect_ = new TransformEffect(this);
    setGraphicsEffect(effect_);
    animation_.finish(); // at rest t is 1
    connect(&animation_, &TimedAnimation::valueChanged, this, [this] { effect_->setOffset(QPointF(offset(), 0)); });
}

void CShakeAnimation::setTrigger(bool trigger)
{
    const bool rising = trigger && !trigger_;
    trigger_ = trigger;
    if (rising)
        animation_.start();
}

qreal CShakeAnimation::offset() const
{
    const qreal t = animation_.value();
    return amplitude_ * (1 - t) * std::sin(2 * std::numbers::pi * oscillations_ * t);
}

} // namespace tovrik_ui
