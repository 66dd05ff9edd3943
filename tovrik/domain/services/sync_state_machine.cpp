/*
 * Decides the sync state from a snapshot of inputs and lists the actions due on entering a state.
 * Sign-in is checked first, then the sync switch; only with sync on and a session present does the
 * client's status matter. Both steps are pure decisions: the caller carries the actions out.
 */
#include "tovrik/domain/services/sync_state_machine.h"

#include "foundation/stream.h"

namespace tovrik {

SyncState SyncStateMachine::computeState(const SyncInputs &inputs, const foundation::DateTime &now) const
{
    if (!inputs.userId || inputs.userId->isEmpty())
        return SyncStateLocalOnly{};
    const QString &userId = *inputs.userId;
    // With sync on, needsMigration is not consulted; migration is reached only while sync is off.
    if (inputs.syncEnabled) {
        if (!inputs.session)
            return SyncStateSessionExpired{userId, std::nullopt};
        return computeFromPowerSyncStatus(inputs.status, userId, now);
    }
    // An empty organisation id counts as set: the schema switch refuses it with a clear error.
    if (inputs.session && inputs.session->activeOrganizationId && inputs.needsMigration)
        return SyncStateMigrating{*inputs.session->activeOrganizationId, userId};
    return SyncStateLocalOnly{};
}

SyncState SyncStateMachine::computeFromPowerSyncStatus(const replivo::SyncStatus &status, const QString &userId,
                                                       const foundation::DateTime &now) const
{
    // Errors are tested first, so a client that is connected and downloading but holds an error
    // still gives the error state.
    if (const std::exception_ptr error = status.anyError())
        return SyncStateSyncError{userId, foundation::describeException(error), true};
    // Tested before the synced case: a later transfer shows as syncing even though hasSynced is
    // already true.
    if (status.connected && (status.downloading || status.uploading))
        return SyncStateSyncing{userId};
    if (status.connected && status.hasSynced == true)
        return SyncStateSynced{userId, status.lastSyncedAt.value_or(now)};
    // Also covers a client that synced earlier but is now disconnected.
    return SyncStateConnecting{userId};
}

// Since the previous state is ignored, calling this again with an unchanged state returns the same
// actions again.
QList<SyncAction> SyncStateMachine::computeActions(const SyncState &, const SyncState &next) const
{
    if (const auto *migrating = std::get_if<SyncStateMigrating>(&next))
        return {SyncActionSwitchSchema{migrating->organizationId, migrating->userId}};
    if (std::holds_alternative<SyncStateSessionExpired>(next))
        return {SyncActionFetchSession{}};
    if (const auto *connecting = std::get_if<SyncStateConnecting>(&next))
        return {SyncActionConnectPowerSync{connecting->userId}, SyncActionFetchSession{}};
    return {};
}

} // namespace tovrik
