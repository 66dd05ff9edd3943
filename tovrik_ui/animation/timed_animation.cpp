#include "tovrik_ui/animation/timed_animation.h"

#include <algorithm>

namespace tovrik_ui {

TimedAnimation::TimedAnimation(int durationMs, Curve curve, QObject *parent)
    : QObject(parent), clock_(AnimationClock::current()), duration_(durationMs), curve_(std::move(curve))
{
}

qreal TimedAnimation::value() const { return curve_ ? curve_(progress_) : progress_; }

void TimedAnimation::start(int delayMs)
{
    if (!clock_)
        return;
    startAt_ = clock_->now() + delayMs;
    progress_ = 0;
    running_ = true;
    emit valueChanged(value());
    if (!tick_)
        tick_ = connect(clock_, &AnimationClock::tick, this, &TimedAnimation::onTick);
}

void TimedAnimation::stop()
{
    running_ = false;
    disconnect(tick_);
    tick_ = {};
}

void TimedAnimation::finish()
{
    const bool wasRunning = running_;
    stop();
    progress_ = 1;
    emit valueChanged(value());
    if (wasRunning)
        emit finished();
}

void TimedAnimation::onTick(qint64 now)
{
    if (!running_ || now < startAt_)
        return;
    progress_ = duration_ <= 0 ? 1.0 : std::clamp((now - startAt_) / qreal(duration_), 0.0, 1.0);
    if (progress_ >= 1) {
        stop();
        emit valueChanged(value());
        emit finished();
        return;
    }
    emit valueChanged(value());
}

} // namespace tovrik_ui
