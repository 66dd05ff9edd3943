#pragma once

#include "tovrik/domain/auth/auth_result.h"
#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/domain/entities/organization.h"
#include "tovrik/domain/errors/auth_error.h"

#include "foundation/task.h"
#include "foundation/unit.h"

#include <QString>

#include <memory>
#include <optional>

namespace tovrik {

template <typename T>
using AuthTask = foundation::TaskEither<AuthErrorPtr, T>;

// The only gateway between the account and organisation flows and the backend. Every operation
// logs its start line when called and answers a deferred task that sends nothing until run (each
// run sends again) and never fails: its outcome is an account error or the value.
class AuthApiRepository {
public:
    virtual ~AuthApiRepository() = default;

    // Sign-up and sign-in store the user's id, e-mail and name, then answer getSession's outcome.
    virtual AuthTask<AuthResult> signUp(const QString &email, const QString &name, const QString &password) = 0;
    virtual AuthTask<AuthResult> signIn(const QString &email, const QString &password) = 0;
    // Stores the session (without its token), the user's id, e-mail and name, and the session's
    // active organisation when no current organisation is set.
    virtual AuthTask<AuthResult> getSession() = 0;
    // Any answer counts and clears the stored session; only an exchange without answer fails.
    virtual AuthTask<foundation::Unit> signOut() = 0;
    virtual AuthTask<foundation::Unit> sendVerificationOtp(const QString &email, const QString &type) = 0;
    virtual AuthTask<foundation::Unit> verifyEmailOtp(const QString &email, const QString &otp) = 0;
    virtual AuthTask<foundation::Unit> requestPasswordResetOtp(const QString &email) = 0;
    virtual AuthTask<foundation::Unit> resetPasswordWithOtp(const QString &email, const QString &newPassword,
                                                            const QString &otp) = 0;
    virtual AuthTask<Organization> createOrganization(const QString &name, const QString &slug, bool doesVerification) = 0;
    // Sends only the given fields.
    virtual AuthTask<Organization> updateOrganization(const QString &organizationId, const std::optional<QString> &name,
                                                      std::optional<bool> doesVerification) = 0;
    // `role`: the member role's name ("owner", "admin" or "member").
    virtual AuthTask<foundation::Unit> inviteMember(const QString &email, const QString &organizationId, const QString &role) = 0;
    virtual AuthTask<foundation::Unit> acceptInvitation(const QString &invitationId) = 0;
    virtual AuthTask<foundation::Unit> removeMember(const QString &memberIdOrEmail, const QString &organizationId) = 0;
    virtual AuthTask<foundation::Unit> updateMemberRole(const QString &memberId, const QString &organizationId, MemberRole role) = 0;
    virtual AuthTask<foundation::Unit> transferOwnership(const QString &newOwnerMemberId, const QString &organizationId) = 0;
};

using AuthApiRepositoryPtr = std::shared_ptr<AuthApiRepository>;

} // namespace tovrik
