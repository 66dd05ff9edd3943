#pragma once

#include "tovrik/core/ui_restart_hook.h"
#include "tovrik/domain/repositories/auth_api_repository.h"
#include "tovrik/infrastructure/auth/auth_manager.h"

#include <functional>

namespace tovrik {

// Signing out. The backend sign-out comes first: when it fails, its account error is the outcome
// and nothing on the device changes (data, settings and screens stay; the shell shows the error).
// Otherwise the device is returned to an empty local-only state (AuthManager::onLogout), the
// providers that hold the old account are reset and the whole user interface restarts through
// the shell's hook when its root is on screen. A failure after the backend sign-out gives
// AuthUnexpectedError and the steps after it do not run.
class LogoutFacade {
public:
    LogoutFacade(AuthApiRepositoryPtr repository, AuthManagerPtr authManager, std::function<void()> resetProviders,
                 UiRestartHookPtr restartHook);

    AuthTask<foundation::Unit> call() const;
    // Run before `call`, while the backend session still stands: one bounded attempt to send the
    // queued local changes (AuthManager::uploadPendingChanges); answers what `call` would lose and
    // the refusals met.
    QFuture<UnsentChanges> uploadPendingChanges() const;

private:
    AuthApiRepositoryPtr m_repository;
    AuthManagerPtr m_authManager;
    std::function<void()> m_resetProviders;
    UiRestartHookPtr m_restartHook;
};

} // namespace tovrik
