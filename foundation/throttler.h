#pragma once

#include "foundation/clock.h"

#include <QHash>
#include <QMutex>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace foundation {

// A table of named throttles: an action runs at once unless a throttle of its name is active, and
// running it makes the name active for a period; actions asked for meanwhile are dropped, not
// queued. Time comes from a Clock; a clock set back behind a throttle's start ends it.
class Throttler {
public:
    explicit Throttler(std::shared_ptr<Clock> clock = Clock::system());

    // The process-wide table, on the system clock.
    static std::shared_ptr<Throttler> shared();

    // Runs `action` and answers true, or answers false and drops it while `name` is active.
    bool run(const QString &name, std::chrono::milliseconds period, const std::function<void()> &action);
    bool isActive(const QString &name) const;

private:
    struct Window {
        DateTime start;
        DateTime end;
    };
    bool isActiveLocked(const QString &name, const DateTime &now) const;

    std::shared_ptr<Clock> m_clock;
    mutable QMutex m_mutex;
    QHash<QString, Window> m_windows;
};

} // namespace foundation
