#pragma once

#include "foundation/fake_clock.h"
#include "foundation/timers.h"

#include <QPointer>

#include <algorithm>
#include <list>
#include <memory>

namespace foundation {

// Timers on a fake clock: nothing fires until advance() moves the clock, which then runs every
// timer that falls due, in the order of their times, each at once on the calling thread (a
// periodic one as often as its interval fits). For tests on one thread.
class FakeTimers final : public Timers {
public:
    explicit FakeTimers(std::shared_ptr<FakeClock> clock) : m_clock(std::move(clock)) {}

    TimerHandle singleShot(std::chrono::milliseconds delay, QObject *context, std::function<void()> callback) override
    {
        return add(delay, std::chrono::milliseconds(0), context, std::move(callback));
    }
    TimerHandle periodic(std::chrono::milliseconds interval, QObject *context, std::function<void()> callback) override
    {
        return add(interval, interval, context, std::move(callback));
    }

    // Moves the clock by `duration`, firing what falls due on the way.
    void advance(std::chrono::milliseconds duration)
    {
        const std::int64_t target = nowMs() + duration.count();
        for (;;) {
            prune();
            auto next = std::min_element(m_entries.begin(), m_entries.end(),
                                         [](const auto &a, const auto &b) { return a->dueMs < b->dueMs; });
            if (next == m_entries.end() || (*next)->dueMs > target)
                break;
            const std::shared_ptr<Entry> entry = *next;
            m_clock->advanceMilliseconds(entry->dueMs - nowMs());
            if (entry->intervalMs > 0)
                entry->dueMs += entry->intervalMs;
            else
                m_entries.erase(next);
            // A copy: the callback may cancel its own timer, which lets go of it.
            const std::function<void()> callback = entry->callback;
            callback();
        }
        m_clock->advanceMilliseconds(target - nowMs());
    }

    // Timers still waiting (cancelled ones and those of destroyed contexts not counted).
    int pending()
    {
        prune();
        return int(m_entries.size());
    }

    FakeClock &clock() const { return *m_clock; }

private:
    struct Entry {
        std::int64_t dueMs = 0;
        std::int64_t intervalMs = 0;
        QPointer<QObject> context;
        std::function<void()> callback;
        bool cancelled = false;
    };

    std::int64_t nowMs() const { return m_clock->now().microsecondsSinceEpoch() / DateTime::kMicrosPerMillisecond; }

    TimerHandle add(std::chrono::milliseconds delay, std::chrono::milliseconds interval, QObject *context, std::function<void()> callback)
    {
        auto entry = std::make_shared<Entry>(Entry{nowMs() + delay.count(), interval.count(), context, std::move(callback)});
        m_entries.push_back(entry);
        std::weak_ptr<Entry> weak = entry;
        return TimerHandle([weak] {
            if (auto live = weak.lock()) {
                // What the callback holds goes now: it may hold these timers.
                live->cancelled = true;
                live->callback = nullptr;
            }
        });
    }

    void prune()
    {
        m_entries.remove_if([](const std::shared_ptr<Entry> &e) { return e->cancelled || !e->context; });
    }

    std::shared_ptr<FakeClock> m_clock;
    std::list<std::shared_ptr<Entry>> m_entries;
};

} // namespace foundation
