#pragma once

#include "foundation/date_time.h"

#include <optional>

namespace replivo {

// The extension's sync state of one priority.
struct SyncPriorityStatus {
    int priority = 0;
    std::optional<bool> hasSynced;
    std::optional<foundation::DateTime> lastSyncedAt;

    // The priority of the complete sync.
    static constexpr int kFullSyncPriority = 2147483647;

    friend bool operator==(const SyncPriorityStatus &, const SyncPriorityStatus &) = default;
};

inline size_t qHash(const SyncPriorityStatus &status, size_t seed = 0)
{
    return qHashMulti(seed, status.priority, status.hasSynced.value_or(false), status.hasSynced.has_value(),
                      status.lastSyncedAt.value_or(foundation::DateTime()), status.lastSyncedAt.has_value());
}

} // namespace replivo
