#pragma once

#include "tovrik_ui/animation/animation_clock.h"

#include <QList>

namespace tovrik_ui {

// A clock that moves only when told: advance() steps time in frames, emitting tick() for each
// frame and running the timers that fall due, in order of their due time. For tests.
class ManualAnimationClock : public AnimationClock {
    Q_OBJECT
public:
    explicit ManualAnimationClock(qint64 frameMs = 16) : m_frameMs(frameMs) {}
    qint64 now() const override { return m_now; }
    std::shared_ptr<ClockTimer> singleShot(qint64 delayMs, QObject *context, std::function<void()> callback) override;

    // Moves time forward by `ms`, one frame at a time.
    void advance(qint64 ms);
    int pendingTimers() const;
    // Whether anything listens to tick(): the system clock runs its frames exactly then.
    bool isTicking() const;

private:
    struct Entry;
    void runDue();

    qint64 m_frameMs;
    qint64 m_now = 0;
    qint64 m_sequence = 0;
    QList<std::shared_ptr<Entry>> m_timers;
};

} // namespace tovrik_ui
