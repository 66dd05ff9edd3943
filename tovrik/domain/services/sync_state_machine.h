#pragma once

#include "tovrik/domain/entities/session.h"
#include "tovrik/domain/services/sync_state.h"

#include "replivo/sync/sync_status.h"

#include <QList>

namespace tovrik {

// What the sync state is computed from.
struct SyncInputs {
    replivo::SyncStatus status;
    bool syncEnabled = false;
    std::optional<QString> userId;
    std::optional<Session> session;
    bool needsMigration = false;
};

// The rules of sync: which state the inputs give, and what to do on entering a state. No state of
// its own.
class SyncStateMachine {
public:
    // `now` stands in for a completed sync whose status has no time.
    SyncState computeState(const SyncInputs &inputs, const foundation::DateTime &now) const;
    // The state a signed-in, sync-enabled user's sync status gives.
    SyncState computeFromPowerSyncStatus(const replivo::SyncStatus &status, const QString &userId,
                                         const foundation::DateTime &now) const;
    // Looks only at the new state.
    QList<SyncAction> computeActions(const SyncState &previous, const SyncState &next) const;
};

} // namespace tovrik
