/*
 * Gives tests an account gateway with no server behind it. Each operation builds its answer at the
 * moment it is called and hands it back wrapped in a task; a test steers only the sign-out,
 * through the public fields, and the remaining operations share one failing helper that ignores
 * what it was passed.
 */
#pragma once

#include "tovrik/domain/repositories/auth_api_repository.h"

#include <functional>

namespace testsupport {

// An account gateway whose sign-out answers `signOutOutcome` (success by default) and whose other
// operations fail as unexpected; counts the sign-outs.
class FakeAuthApiRepository final : public tovrik::AuthApiRepository {
public:
    // T is only the success type of the task and can't be deduced from arguments, so each caller
    // names it to match its own return type.
    template <typename T>
    static tovrik::AuthTask<T> fails()
    {
        return tovrik::AuthTask<T>::of(foundation::Either<tovrik::AuthErrorPtr, T>::left(std::make_shared<tovrik::AuthUnexpectedError>()));
    }

    tovrik::AuthTask<foundation::Unit> signOut() override
    {
        // Counted in the call itself, before the outcome is chosen: a failing sign-out counts too,
        // and so does one whose task is never run.
        ++signOuts;
        // Read at the call, so setting the error afterwards doesn't alter a task already returned.
        if (signOutError)
            return tovrik::AuthTask<foundation::Unit>::of(foundation::Either<tovrik::AuthErrorPtr, foundation::Unit>::left(signOutError));
        return tovrik::AuthTask<foundation::Unit>::of(foundation::Either<tovrik::AuthErrorPtr, foundation::Unit>::right(foundation::unit));
    }
    tovrik::AuthTask<tovrik::AuthResult> signUp(const QString &, const QString &, const QString &) override { return fails<tovrik::AuthResult>(); }
    tovrik::AuthTask<tovrik::AuthResult> signIn(const QString &, const QString &) override { return fails<tovrik::AuthResult>(); }
    // A session lookup ends in an error, not in an empty or signed-out result.
    tovrik::AuthTask<tovrik::AuthResult> getSession() override { return fails<tovrik::AuthResult>(); }
    tovrik::AuthTask<foundation::Unit> sendVerificationOtp(const QString &, const QString &) override { return fails<foundation::Unit>(); }
    tovrik::AuthTask<foundation::Unit> verifyEmailOtp(const QString &, const QString &) override { return fails<foundation::Unit>(); }
    tovrik::AuthTask<foundation::Unit> requestPasswordResetOtp(const QString &) override { return fails<foundation::Unit>(); }
    tovrik::AuthTask<foundation::Unit> resetPasswordWithOtp(const QString &, const QString &, const QString &) override
    {
        return fails<foundation::Unit>();
    }
    tovrik::AuthTask<tovrik::Organization> createOrganization(const QString &, const QString &, bool) override
    {
        return fails<tovrik::Organization>();
    }
    tovrik::AuthTask<tovrik::Organization> updateOrganization(const QString &, const std::optional<QString> &, std::optional<bool>) override
    {
        return fails<tovrik::Organization>();
    }
    tovrik::AuthTask<foundation::Unit> inviteMember(const QString &, const QString &, const QString &) override { return fails<foundation::Unit>(); }
    tovrik::AuthTask<foundation::Unit> acceptInvitation(const QString &) override { return fails<foundation::Unit>(); }
    tovrik::AuthTask<foundation::Unit> removeMember(const QString &, const QString &) override { return fails<foundation::Unit>(); }
    tovrik::AuthTask<foundation::Unit> updateMemberRole(const QString &, const QString &, tovrik::MemberRole) override
    {
        return fails<foundation::Unit>();
    }
    tovrik::AuthTask<foundation::Unit> transferOwnership(const QString &, const QString &) override { return fails<foundation::Unit>(); }

    // Leave empty for success. Once set it stays set: two sign-outs both fail with this same
    // error, and signOuts reads 2.
    tovrik::AuthErrorPtr signOutError;
    // Nothing here resets it, so a test that reuses the object should compare against an earlier
    // reading.
    int signOuts = 0;
};

} // namespace testsupport
