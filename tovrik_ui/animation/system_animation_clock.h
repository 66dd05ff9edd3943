#pragma once

#include "tovrik_ui/animation/animation_clock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace tovrik_ui {

// The real clock: a monotonic time line, frames at about 60 per second that run only while
// something listens to tick(), and timers on QTimer.
class SystemAnimationClock : public AnimationClock {
    Q_OBJECT
public:
    SystemAnimationClock();
    qint64 now() const override { return m_elapsed.elapsed(); }
    std::shared_ptr<ClockTimer> singleShot(qint64 delayMs, QObject *context, std::function<void()> callback) override;

protected:
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

private:
    void updateFrameTimer();

    QElapsedTimer m_elapsed;
    QTimer m_frames;
};

} // namespace tovrik_ui
