/*
 * Builds the sign-in as a chain of tasks in which a step starts only when the one before has given
 * a value. The first error ends the chain and becomes its outcome.
 */
#include "tovrik/application/use_cases/account/login_use_case.h"

#include "tovrik/application/use_cases/account/auth_use_case_tasks.h"

#include <QCoreApplication>

namespace tovrik {

using foundation::Unit;

LoginUseCase::LoginUseCase(AuthApiRepositoryPtr repository, AuthManagerPtr authManager,
                           LocalSettingsRepositoryPtr localSettingsRepository, LoggingServicePtr loggingService)
    : m_repository(std::move(repository)),
      m_authManager(std::move(authManager)),
      m_localSettingsRepository(std::move(localSettingsRepository)),
      m_loggingService(std::move(loggingService))
{
}

AuthTask<AuthResult> LoginUseCase::call(const QString &email, const QString &password) const
{
    // The lambdas capture these copies instead of this, so a running task does not need the use
    // case to stay alive.
    const AuthApiRepositoryPtr repository = m_repository;
    const AuthManagerPtr authManager = m_authManager;
    const LocalSettingsRepositoryPtr settings = m_localSettingsRepository;
    const LoggingServicePtr logging = m_loggingService;

    // If the flag cannot be cleared, the backend is not asked to sign in.
    const AuthTask<Unit> migrationCleared = guardedAuthStep<Unit>([settings] { return asUnit(settings->setNeedsMigration(false)); });
    return foundation::bindRight(migrationCleared, [=](Unit) {
        return foundation::bindRight(repository->signIn(email, password), [=](const AuthResult &result) {
            return guardedAuthStep<AuthResult>(
                [=] {
                    // A failure here skips the later local steps, although the backend sign-in has
                    // already succeeded and is not undone.
                    return authManager->onLogin()
                        .then(QCoreApplication::instance(),
                              [=] {
                                  // Refreshes the stored session; its outcome is not waited for.
                                  repository->getSession().run();
                                  return settings->clearLocalOrganizationSettings();
                              })
                        .unwrap()
                        .then(QtFuture::Launch::Sync, [result] { return result; });
                },
                [logging](const std::exception_ptr &error) {
                    // Sees only failures of the local steps; an error from signIn passes on
                    // unchanged and is not logged here.
                    logging->handle(foundation::LogError(error), {}, QStringLiteral("LoginUseCase.onLogin failed"));
                });
        });
    });
}

} // namespace tovrik
