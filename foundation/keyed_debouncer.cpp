/*
 * Keeps one timer and one id per key in a shared table. A new debounce cancels the key's old timer
 * before storing its own; when a timer fires, its callback looks itself up by id, removes its
 * entry and runs the action.
 */
#include "foundation/keyed_debouncer.h"

#include <QPointer>

namespace foundation {

KeyedDebouncer::KeyedDebouncer(TimersPtr timers) : m_timers(std::move(timers)) {}

KeyedDebouncer::~KeyedDebouncer()
{
    for (const Pending &pending : std::as_const(*m_pending))
        pending.timer.cancel();
}

void KeyedDebouncer::debounce(const QString &key, std::chrono::milliseconds delay, QObject *context, std::function<void()> action)
{
    cancel(key);
    const quint64 id = ++m_nextId;
    // Held weakly, so a callback that outlives the debouncer finds no table and does nothing.
    std::weak_ptr<QHash<QString, Pending>> pending = m_pending;
    QPointer<QObject> guard = context;
    TimerHandle timer = m_timers->singleShot(delay, context, [pending, key, id, guard, action = std::move(action)] {
        const auto table = pending.lock();
        if (!table)
            return;
        // Only this key's latest action runs (a cancelled one never reaches here).
        const auto entry = table->constFind(key);
        if (entry == table->cend() || entry->id != id)
            return;
        // Removed before the action runs, so the action may debounce the same key again.
        table->erase(entry);
        if (guard)
            action();
    });
    m_pending->insert(key, Pending{id, timer});
}

void KeyedDebouncer::cancel(const QString &key)
{
    const auto entry = m_pending->constFind(key);
    if (entry == m_pending->cend())
        return;
    entry->timer.cancel();
    m_pending->erase(entry);
}

} // namespace foundation
