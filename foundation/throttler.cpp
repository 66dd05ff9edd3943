/*
 * Keeps one time window per name and drops an action while its name's window contains the current
 * time, checking and recording under a single lock.
 */
#include "foundation/throttler.h"

namespace foundation {

Throttler::Throttler(std::shared_ptr<Clock> clock) : m_clock(std::move(clock)) {}

std::shared_ptr<Throttler> Throttler::shared()
{
    static const std::shared_ptr<Throttler> throttler = std::make_shared<Throttler>();
    return throttler;
}

bool Throttler::isActiveLocked(const QString &name, const DateTime &now) const
{
    const auto found = m_windows.constFind(name);
    // The window is half-open: started at 1000 ms for 500 ms, it is active at 1499 and over at
    // 1500.
    return found != m_windows.constEnd() && !now.isBefore(found->start) && now.isBefore(found->end);
}

bool Throttler::isActive(const QString &name) const
{
    QMutexLocker lock(&m_mutex);
    return isActiveLocked(name, m_clock->now());
}

bool Throttler::run(const QString &name, std::chrono::milliseconds period, const std::function<void()> &action)
{
    {
        QMutexLocker lock(&m_mutex);
        const DateTime now = m_clock->now();
        if (isActiveLocked(name, now))
            return false;
        // Recorded before the action runs, so the name stays throttled even if the action throws.
        m_windows.insert(name, Window{now, now.addMilliseconds(period.count())});
    }
    // Runs after the lock is released: the mutex is not recursive, and the action may call back
    // into this throttler.
    action();
    return true;
}

} // namespace foundation
