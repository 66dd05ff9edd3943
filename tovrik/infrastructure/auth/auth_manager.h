#pragma once

#include "tovrik/domain/status/unsent_changes.h"

#include <QFuture>

#include <memory>

namespace tovrik {

// The local side of signing in, up and out: the database's schema, the sync client, the local
// tables, the connector's credentials, the cookies and the sign-in fields of the local settings.
// It talks to no backend endpoint itself.
class AuthManager {
public:
    virtual ~AuthManager() = default;

    // Synced schema and sync enabled (the sync client disconnected first and reconnected at the end
    // only when it was connected or connecting). Fails with the failure of a step, except a failing
    // disconnect, which is ignored.
    virtual QFuture<void> onLogin() = 0;
    // Resets the feature states of the local settings; nothing else.
    virtual QFuture<void> onRegistration() = 0;
    // Returns the device to an empty local-only state. Logs and passes on any failure; the steps
    // after a failing one do not run.
    virtual QFuture<void> onLogout() = 0;
    // Before sign-out clears the device: one attempt to send the queued local changes, ending at
    // the first failure or after a bounded time; answers the user's edits and history entries still
    // queued (those that sign-out would lose) and every refusal answered meanwhile (to its uploads or to one the sync
    // worker had in flight). Never fails: an unreadable queue counts as nothing left to ask about.
    virtual QFuture<UnsentChanges> uploadPendingChanges() = 0;
};

using AuthManagerPtr = std::shared_ptr<AuthManager>;

} // namespace tovrik
