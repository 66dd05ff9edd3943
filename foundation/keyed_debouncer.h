#pragma once

#include "foundation/timers.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace foundation {

// A table of named debounces: one pending action per key. A new action under a key replaces the
// pending one and starts the delay again, so only the last action of a burst runs, once the key
// has been quiet for the delay. For one thread; actions run on the thread of their context object
// and are dropped when that object goes first.
class KeyedDebouncer {
public:
    explicit KeyedDebouncer(TimersPtr timers);
    // Pending actions never run once their debouncer is gone.
    ~KeyedDebouncer();
    KeyedDebouncer(const KeyedDebouncer &) = delete;
    KeyedDebouncer &operator=(const KeyedDebouncer &) = delete;

    void debounce(const QString &key, std::chrono::milliseconds delay, QObject *context, std::function<void()> action);
    // Drops the pending action of `key` (nothing when there is none).
    void cancel(const QString &key);

private:
    struct Pending {
        quint64 id = 0;
        TimerHandle timer;
    };

    TimersPtr m_timers;
    // Shared with the timers' callbacks, which may outlive this object.
    std::shared_ptr<QHash<QString, Pending>> m_pending = std::make_shared<QHash<QString, Pending>>();
    quint64 m_nextId = 0;
};

} // namespace foundation
