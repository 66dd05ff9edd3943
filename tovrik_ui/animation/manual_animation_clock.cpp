/*
 * Keeps time as a plain number that only advance() moves. Each step goes to the next frame or
 * timer, runs what is due and then emits tick, so timers run before the frame at the same moment.
 */
#include "tovrik_ui/animation/manual_animation_clock.h"

#include <QMetaMethod>
#include <QPointer>

#include <algorithm>

namespace tovrik_ui {

struct ManualAnimationClock::Entry : ClockTimer {
    qint64 due = 0;
    qint64 order = 0;
    QPointer<QObject> context;
    bool hasContext = false;
    std::function<void()> callback;
    bool active = true;

    void cancel() override { active = false; }
    // hasContext tells a timer that never had a context from one whose context was deleted; the
    // latter counts as cancelled.
    bool isActive() const override { return active && (!hasContext || context); }
};

std::shared_ptr<ClockTimer> ManualAnimationClock::singleShot(qint64 delayMs, QObject *context, std::function<void()> callback)
{
    auto entry = std::make_shared<Entry>();
    entry->due = m_now + std::max<qint64>(0, delayMs);
    // Timers due at the same moment run in the order they were made.
    entry->order = m_sequence++;
    entry->context = context;
    entry->hasContext = context != nullptr;
    entry->callback = std::move(callback);
    m_timers.append(entry);
    return entry;
}

void ManualAnimationClock::advance(qint64 ms)
{
    const qint64 end = m_now + ms;
    while (m_now < end) {
        // Stop at the next frame or at the next timer's due time, whichever comes first.
        qint64 next = std::min(end, m_now + m_frameMs);
        // With 16 ms frames and a timer due at 20, advance(40) stops at 16, 20, 36 and 40: frames
        // are counted from the last stop.
        for (const auto &e : m_timers) {
            if (e->isActive() && e->due > m_now && e->due < next)
                next = e->due;
        }
        m_now = next;
        runDue();
        emit tick(m_now);
    }
    // Lets advance(0) run timers that are already due.
    runDue();
}

void ManualAnimationClock::runDue()
{
    for (;;) {
        m_timers.removeIf([](const std::shared_ptr<Entry> &e) { return !e->isActive(); });
        auto next = std::min_element(m_timers.begin(), m_timers.end(), [](const auto &a, const auto &b) {
            return a->due != b->due ? a->due < b->due : a->order < b->order;
        });
        if (next == m_timers.end() || (*next)->due > m_now)
            return;
        std::shared_ptr<Entry> entry = *next;
        // The timer leaves the list before its callback runs, because the callback may add timers
        // and so invalidate the iterator. The search then starts afresh.
        m_timers.erase(next);
        entry->active = false;
        entry->callback();
    }
}

int ManualAnimationClock::pendingTimers() const
{
    return static_cast<int>(std::count_if(m_timers.begin(), m_timers.end(), [](const auto &e) { return e->isActive(); }));
}

bool ManualAnimationClock::isTicking() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&AnimationClock::tick));
}

} // namespace tovrik_ui
