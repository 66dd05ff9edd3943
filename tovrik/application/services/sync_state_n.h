#pragma once

#include "tovrik/domain/services/sync_state_machine.h"

#include "foundation/providers/async_value.h"
#include "foundation/providers/notifier_provider.h"
#include "foundation/providers/provider.h"
#include "foundation/timers.h"

#include <QFuture>
#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

namespace tovrik {

class AuthApiRepository;
using AuthApiRepositoryPtr = std::shared_ptr<AuthApiRepository>;

extern const foundation::Provider<SyncStateMachine> syncStateMachineProvider;

// The application's sync state, and what follows from it: it recomputes the state whenever the
// signed-in user, the session, the sync flag or the migration flag changes (reading the sync
// status once per build, not following it), and on entering a state runs its actions in order:
// connecting the sync client, fetching the session, switching to the synced schema. While it
// lives it refreshes the session every 60 seconds. While a build runs its actions, readers see
// loading with the previous state kept. Main thread only.
class SyncStateN : public foundation::Notifier<foundation::AsyncValue<SyncState>> {
public:
    static constexpr std::chrono::milliseconds kSessionRefreshInterval{60000};
    static constexpr std::chrono::milliseconds kSchemaRefreshDelay{200};

    SyncStateN();
    ~SyncStateN() override;

    foundation::AsyncValue<SyncState> build(foundation::Ref &ref) override;

    // Fetches the session, disconnects a connected sync client, reconnects it (without waiting)
    // when someone is signed in, and rebuilds. Always rebuilds, also after a failed first build.
    QFuture<void> triggerManualSync();

    // What one build works with (public for the action runner only).
    struct Context;

private:
    class Runner;

    QObject m_context;
    std::shared_ptr<Context> m_current;
    SyncState m_lastState = SyncStateLocalOnly{};
    // The state readers last saw as a value (kept visible while a build runs its actions).
    std::optional<SyncState> m_shown;
    foundation::TimerHandle m_refreshTimer;
    quint64 m_generation = 0;
    // Gone with the notifier: running actions look here before they touch it.
    std::shared_ptr<SyncStateN *> m_self;
};

// The root view keeps it alive for the whole run: its build watches syncStateNProvider and
// authApiRepositoryProvider (values unused), so the state machine starts with the application and
// connects a signed-in, sync-enabled user at once; on every resume it refreshes the session when a
// user id is stored (GetSession, not awaited). The organisation selectors read the value and call
// triggerManualSync.
extern const foundation::NotifierProvider<SyncStateN> syncStateNProvider;

} // namespace tovrik
