/*
 * Registers an account between setting the needs-migration mark and, on failure, clearing it
 * again. After the sign-up come the local registration sequence, a session fetch and the transfer
 * of the local verification choice. The task yields the sign-up's own result, not that of the
 * later fetch.
 */
#include "tovrik/application/use_cases/account/register_use_case.h"

#include "tovrik/application/use_cases/account/auth_use_case_tasks.h"

#include <QCoreApplication>

namespace tovrik {

using foundation::Either;
using foundation::Unit;

RegisterUseCase::RegisterUseCase(AuthApiRepositoryPtr repository, AuthManagerPtr authManager,
                                 LocalSettingsRepositoryPtr localSettingsRepository)
    : m_repository(std::move(repository)),
      m_authManager(std::move(authManager)),
      m_localSettingsRepository(std::move(localSettingsRepository))
{
}

AuthTask<AuthResult> RegisterUseCase::call(const QString &email, const QString &name, const QString &password) const
{
    // Copied so that the lambdas below hold the services themselves and not this.
    const AuthApiRepositoryPtr repository = m_repository;
    const AuthManagerPtr authManager = m_authManager;
    const LocalSettingsRepositoryPtr settings = m_localSettingsRepository;

    // Carries the local verification choice to the session's organisation, when there are both.
    const auto carryVerification = [repository, settings](const Either<AuthErrorPtr, AuthResult> &session) -> QFuture<void> {
        // A failed session fetch or a session without an organisation is no error: the
        // registration still succeeds and the local choice stays stored.
        if (session.isLeft() || !session.right().session.activeOrganizationId)
            return QtFuture::makeReadyFuture();
        const std::optional<bool> doesVerification = settings->getLocalOrganizationDoesVerification();
        // Tests whether a choice exists, not what it is: a stored false is sent on, and only an
        // absent value is skipped.
        if (!doesVerification)
            return QtFuture::makeReadyFuture();
        return repository->updateOrganization(*session.right().session.activeOrganizationId, std::nullopt, doesVerification)
            .run()
            .then(QCoreApplication::instance(), [settings](const Either<AuthErrorPtr, Organization> &) {
                return settings->clearLocalOrganizationSettings();
            })
            .unwrap();
    };

    // Signing up and the registration sequence; the task is made (and its start line logged) when
    // the needs-migration mark is set.
    const auto registration = [=] {
        return foundation::bindRight(repository->signUp(email, name, password), [=](const AuthResult &result) {
            return guardedAuthStep<AuthResult>([=] {
                // The order matters: the transfer needs the organisation id from the session
                // fetched just before it. An exception in these steps becomes AuthUnexpectedError,
                // while a sign-up error passes on as it is.
                return authManager->onRegistration()
                    .then(QCoreApplication::instance(), [repository] { return repository->getSession().run(); })
                    .unwrap()
                    .then(QCoreApplication::instance(), carryVerification)
                    .unwrap()
                    .then(QtFuture::Launch::Sync, [result] { return result; });
            });
        });
    };
    // After a failed registration the mark goes again, whether or not that write succeeds; the
    // failure stays the outcome.
    const auto unmarkOnFailure = [settings](const Either<AuthErrorPtr, AuthResult> &outcome) -> QFuture<Either<AuthErrorPtr, AuthResult>> {
        // After a success the mark stays set.
        if (outcome.isRight())
            return QtFuture::makeReadyFuture(outcome);
        // Taking the QFuture itself makes the continuation run even when the write failed; one
        // without that parameter would be skipped.
        return settings->setNeedsMigration(false).then(QtFuture::Launch::Sync, [outcome](QFuture<void>) { return outcome; });
    };

    // Set before the sign-up, so an account is not created when the mark cannot be written.
    const AuthTask<Unit> migrationMarked = guardedAuthStep<Unit>([settings] { return asUnit(settings->setNeedsMigration(true)); });
    return foundation::bindRight(migrationMarked, [registration, unmarkOnFailure](Unit) {
        const AuthTask<AuthResult> registered = registration();
        // bindRight would pass over a failed registration, so a task of its own hands both
        // outcomes to unmarkOnFailure.
        return AuthTask<AuthResult>([registered, unmarkOnFailure] {
            return registered.run().then(QCoreApplication::instance(), unmarkOnFailure).unwrap();
        });
    });
}

} // namespace tovrik
