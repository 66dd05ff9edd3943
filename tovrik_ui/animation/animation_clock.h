#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace tovrik_ui {

// A pending one-shot callback of an AnimationClock; cancelling it (or destroying its context
// object) keeps the callback from running.
class ClockTimer {
public:
    virtual ~ClockTimer() = default;
    virtual void cancel() = 0;
    virtual bool isActive() const = 0;
};

// The time source of every kit animation and timer. Animations read now() and listen to tick(),
// which the clock emits once per frame while anything is connected to it; timers are one-shot
// callbacks. The application uses the system clock; tests install a ManualAnimationClock with
// ScopedAnimationClock and step time instead of sleeping.
class AnimationClock : public QObject {
    Q_OBJECT
public:
    // Milliseconds on this clock's own time line.
    virtual qint64 now() const = 0;
    // Runs `callback` after `delayMs` unless cancelled or `context` is gone.
    virtual std::shared_ptr<ClockTimer> singleShot(qint64 delayMs, QObject *context, std::function<void()> callback) = 0;

    // The clock components use now: the installed one, else the system clock.
    static AnimationClock *current();

signals:
    void tick(qint64 now);

private:
    friend class ScopedAnimationClock;
    static AnimationClock *&installed();
};

// Installs a clock for the lifetime of this object (tests), restoring the previous one after.
class ScopedAnimationClock {
public:
    explicit ScopedAnimationClock(AnimationClock *clock);
    ~ScopedAnimationClock();
    ScopedAnimationClock(const ScopedAnimationClock &) = delete;
    ScopedAnimationClock &operator=(const ScopedAnimationClock &) = delete;

private:
    AnimationClock *m_previous;
};

} // namespace tovrik_ui
