#include "tovrik_ui/animation/system_animation_clock.h"

#include <QMetaMethod>

namespace tovrik_ui {

namespace {
class QtClockTimer : public ClockTimer {
public:
    QtClockTimer(qint64 delayMs, QObject *context, std::function<void()> callback)
        : timer_(new QTimer(context))
    {
        timer_->setSingleShot(true);
        timer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer_, &QTimer::timeout, timer_, [t = timer_.data(), cb = std::move(callback)] {
            t->deleteLater();
            cb();
        });
        timer_->start(static_cast<int>(delayMs));
    }
    ~QtClockTimer() override { cancel(); }
    void cancel() override
    {
        if (timer_) {
            timer_->stop();
            timer_->deleteLater();
            timer_ = nullptr;
        }
    }
    bool isActive() const override { return timer_ && timer_->isActive(); }

private:
    QPointer<QTimer> timer_;
};
} // namespace

SystemAnimationClock::SystemAnimationClock()
{
    elapsed_.start();
    frames_.setInterval(16);
    frames_.setTimerType(Qt::PreciseTimer);
    connect(&frames_, &QTimer::timeout, this, [this] { emit tick(now()); });
}

std::shared_ptr<ClockTimer> SystemAnimationClock::singleShot(qint64 delayMs, QObject *context, std::function<void()> callback)
{
    return std::make_shared<QtClockTimer>(delayMs, context, std::move(callback));
}

void SystemAnimationClock::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&AnimationClock::tick))
        QMetaObject::invokeMethod(this, [this] { updateFrameTimer(); }, Qt::QueuedConnection);
}

void SystemAnimationClock::disconnectNotify(const QMetaMethod &signal)
{
    if (!signal.isValid() || signal == QMetaMethod::fromSignal(&AnimationClock::tick))
        QMetaObject::invokeMethod(this, [this] { updateFrameTimer(); }, Qt::QueuedConnection);
}

void SystemAnimationClock::updateFrameTimer()
{
    const bool listened = isSignalConnected(QMetaMethod::fromSignal(&AnimationClock::tick));
    if (listened && !frames_.isActive())
        frames_.start();
    else if (!listened)
        frames_.stop();
}

} // namespace tovrik_ui
