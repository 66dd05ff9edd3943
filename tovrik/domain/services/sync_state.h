#pragma once

#include "foundation/date_time.h"

#include <QString>

#include <optional>
#include <variant>

namespace tovrik {

// Where the application stands with sync. Values, compared and hashed by variant and fields.

// Nobody is signed in, or sync is off with nothing to move.
struct SyncStateLocalOnly {
    friend bool operator==(const SyncStateLocalOnly &, const SyncStateLocalOnly &) = default;
};
// A signed-in user's local-only data must move into the session's organisation first.
struct SyncStateMigrating {
    QString organizationId;
    QString userId;
    friend bool operator==(const SyncStateMigrating &, const SyncStateMigrating &) = default;
};
// Sync is on but no session is stored.
struct SyncStateSessionExpired {
    QString userId;
    std::optional<QString> errorMessage;
    friend bool operator==(const SyncStateSessionExpired &, const SyncStateSessionExpired &) = default;
};
// Sync is on; the sync client is not yet connected and synced.
struct SyncStateConnecting {
    QString userId;
    friend bool operator==(const SyncStateConnecting &, const SyncStateConnecting &) = default;
};
// Connected and transferring.
struct SyncStateSyncing {
    QString userId;
    friend bool operator==(const SyncStateSyncing &, const SyncStateSyncing &) = default;
};
// Connected after at least one complete sync.
struct SyncStateSynced {
    QString userId;
    foundation::DateTime lastSyncedAt;
    friend bool operator==(const SyncStateSynced &, const SyncStateSynced &) = default;
};
// The sync client reports a download or upload error.
struct SyncStateSyncError {
    QString userId;
    QString errorMessage;
    bool canRetry = true;
    friend bool operator==(const SyncStateSyncError &, const SyncStateSyncError &) = default;
};

using SyncState = std::variant<SyncStateLocalOnly, SyncStateMigrating, SyncStateSessionExpired, SyncStateConnecting,
                               SyncStateSyncing, SyncStateSynced, SyncStateSyncError>;

// "SyncState.connecting(userId: u1)" and the like; absent values as "null".
QString toString(const SyncState &state);
size_t qHash(const SyncState &state, size_t seed = 0);

// What the sync state notifier does on entering a state.

// Tell the connector the user and organisation and connect the sync client.
struct SyncActionConnectPowerSync {
    QString userId;
    friend bool operator==(const SyncActionConnectPowerSync &, const SyncActionConnectPowerSync &) = default;
};
// Ask the backend for the session.
struct SyncActionFetchSession {
    friend bool operator==(const SyncActionFetchSession &, const SyncActionFetchSession &) = default;
};
// Switch to the synced schema, moving local data into the organisation.
struct SyncActionSwitchSchema {
    QString organizationId;
    QString userId;
    friend bool operator==(const SyncActionSwitchSchema &, const SyncActionSwitchSchema &) = default;
};

using SyncAction = std::variant<SyncActionConnectPowerSync, SyncActionFetchSession, SyncActionSwitchSchema>;

QString toString(const SyncAction &action);
size_t qHash(const SyncAction &action, size_t seed = 0);

} // namespace tovrik
