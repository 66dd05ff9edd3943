/*
 * Signs out through the repository, then runs the auth manager's onLogout, then resets the
 * providers and restarts the UI. Uploading pending changes is a separate step that call() doesn't
 * perform.
 */
#include "tovrik/application/facades/logout_facade.h"

#include "tovrik/application/use_cases/account/auth_use_case_tasks.h"

#include <QCoreApplication>

namespace tovrik {

using foundation::Unit;

LogoutFacade::LogoutFacade(AuthApiRepositoryPtr repository, AuthManagerPtr authManager, std::function<void()> resetProviders,
                           UiRestartHookPtr restartHook)
    : m_repository(std::move(repository)),
      m_authManager(std::move(authManager)),
      m_resetProviders(std::move(resetProviders)),
      m_restartHook(std::move(restartHook))
{
}

QFuture<UnsentChanges> LogoutFacade::uploadPendingChanges() const
{
    if (!m_authManager)
        return QtFuture::makeReadyFuture(UnsentChanges{});
    return m_authManager->uploadPendingChanges();
}

AuthTask<Unit> LogoutFacade::call() const
{
    // Local copies keep the continuations from capturing this, so they can outlive the facade.
    const AuthManagerPtr authManager = m_authManager;
    const std::function<void()> resetProviders = m_resetProviders;
    const UiRestartHookPtr restartHook = m_restartHook;
    return foundation::bindRight(m_repository->signOut(), [=](Unit) {
        return guardedAuthStep<Unit>([=] {
            // The context object runs this continuation in the application's thread; if onLogout
            // fails, it is skipped.
            return authManager->onLogout().then(QCoreApplication::instance(), [=] {
                if (resetProviders)
                    resetProviders();
                // Checked only now, since the UI may have gone during the asynchronous steps.
                if (restartHook && restartHook->isMounted())
                    restartHook->restartUi();
                return foundation::unit;
            });
        });
    });
}

} // namespace tovrik
