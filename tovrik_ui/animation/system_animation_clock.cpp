/*
 * Supplies animation time in milliseconds, frame ticks and one-shot callbacks. The 16 ms frame
 * timer follows the listeners of tick(): connecting or disconnecting queues updateFrameTimer(),
 * which starts or stops it.
 */
#include "tovrik_ui/animation/system_animation_clock.h"

#include <QMetaMethod>

namespace tovrik_ui {

namespace {
class QtClockTimer : public ClockTimer {
public:
    QtClockTimer(qint64 delayMs, QObject *context, std::function<void()> callback)
        : m_timer(new QTimer(context))
    {
        m_timer->setSingleShot(true);
        m_timer->setTimerType(Qt::PreciseTimer);
        // Captures the timer and not the handle, which may be gone when it fires. The deletion is
        // booked before the callback runs, so it happens whatever the callback does.
        QObject::connect(m_timer, &QTimer::timeout, m_timer, [t = m_timer.data(), cb = std::move(callback)] {
            t->deleteLater();
            cb();
        });
        m_timer->start(static_cast<int>(delayMs));
    }
    // Dropping the handle leaves the timer running, as the clock promises: only cancel() or the
    // end of the context stops it (the timer belongs to the context and goes after it fired).
    void cancel() override
    {
        // The QPointer turns null when the context destroys the timer or a fired timer is deleted,
        // so a late or repeated cancel() does nothing.
        if (m_timer) {
            m_timer->stop();
            m_timer->deleteLater();
            m_timer = nullptr;
        }
    }
    bool isActive() const override { return m_timer && m_timer->isActive(); }

private:
    QPointer<QTimer> m_timer;
};
} // namespace

SystemAnimationClock::SystemAnimationClock()
{
    m_elapsed.start();
    m_frames.setInterval(16);
    m_frames.setTimerType(Qt::PreciseTimer);
    connect(&m_frames, &QTimer::timeout, this, [this] { emit tick(now()); });
}

std::shared_ptr<ClockTimer> SystemAnimationClock::singleShot(qint64 delayMs, QObject *context, std::function<void()> callback)
{
    return std::make_shared<QtClockTimer>(delayMs, context, std::move(callback));
}

void SystemAnimationClock::connectNotify(const QMetaMethod &signal)
{
    // Queued, so the listeners are counted from the event loop once the connect is complete. A
    // disconnect followed at once by a new connect therefore leaves the frames running.
    if (signal == QMetaMethod::fromSignal(&AnimationClock::tick))
        QMetaObject::invokeMethod(this, [this] { updateFrameTimer(); }, Qt::QueuedConnection);
}

void SystemAnimationClock::disconnectNotify(const QMetaMethod &signal)
{
    // Qt passes an invalid method when all signals are disconnected at once, which may include
    // tick().
    if (!signal.isValid() || signal == QMetaMethod::fromSignal(&AnimationClock::tick))
        QMetaObject::invokeMethod(this, [this] { updateFrameTimer(); }, Qt::QueuedConnection);
}

void SystemAnimationClock::updateFrameTimer()
{
    const bool listened = isSignalConnected(QMetaMethod::fromSignal(&AnimationClock::tick));
    // Starting an active QTimer restarts its interval, so a new listener would delay the frame
    // already due.
    if (listened && !m_frames.isActive())
        m_frames.start();
    else if (!listened)
        m_frames.stop();
}

} // namespace tovrik_ui
