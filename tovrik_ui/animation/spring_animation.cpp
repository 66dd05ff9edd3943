#include "tovrik_ui/animation/spring_animation.h"

namespace tovrik_ui {

SpringAnimation::SpringAnimation(const SpringMotion &motion, qreal initial, QObject *parent)
    : QObject(parent), motion_(motion), clock_(AnimationClock::current()), value_(initial), target_(initial)
{
}

qreal SpringAnimation::velocityNow() const
{
    if (!simulation_ || !clock_)
        return 0;
    return simulation_->dx((clock_->now() - startedAt_) / 1000.0);
}

void SpringAnimation::animateTo(qreal target)
{
    if (!clock_ || (target == target_ && (simulation_ || value_ == target)))
        return;
    const qreal velocity = velocityNow();
    target_ = target;
    startedAt_ = clock_->now();
    simulation_.emplace(motion_, value_, target, velocity);
    if (!tick_)
        tick_ = connect(clock_, &AnimationClock::tick, this, &SpringAnimation::onTick);
}

void SpringAnimation::jumpTo(qreal value)
{
    simulation_.reset();
    disconnect(tick_);
    tick_ = {};
    target_ = value;
    if (value_ != value) {
        value_ = value;
        emit valueChanged(value_);
    }
}

void SpringAnimation::onTick(qint64 now)
{
    if (!simulation_)
        return;
    const qreal t = (now - startedAt_) / 1000.0;
    if (simulation_->isDone(t)) {
        // Not snapped: a settled spring rests where the simulation left it, within the tolerance.
        value_ = simulation_->x(t);
        simulation_.reset();
        disconnect(tick_);
        tick_ = {};
    } else {
        value_ = simulation_->x(t);
    }
    emit valueChanged(value_);
}

} // namespace tovrik_ui
