#pragma once

#include "tovrik/domain/repositories/auth_api_repository.h"
#include "tovrik/infrastructure/auth/auth_error_translator.h"
#include "tovrik/infrastructure/backend/client/openapi.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository.h"

#include "foundation/logging/logger.h"

namespace tovrik {

// The account repository over the REST client. It keeps the signed-in identity and session in
// the local settings (each write awaited before the next) and no state of its own. Runs on the
// user-interface thread, where the REST client and the settings complete their futures.
class AuthApiRepositoryImpl final : public AuthApiRepository {
public:
    AuthApiRepositoryImpl(OpenapiPtr openapi, LocalSettingsRepositoryPtr localSettingsRepository, foundation::LoggerPtr logger);

    AuthTask<AuthResult> signUp(const QString &email, const QString &name, const QString &password) override;
    AuthTask<AuthResult> signIn(const QString &email, const QString &password) override;
    AuthTask<AuthResult> getSession() override;
    AuthTask<foundation::Unit> signOut() override;
    AuthTask<foundation::Unit> sendVerificationOtp(const QString &email, const QString &type) override;
    AuthTask<foundation::Unit> verifyEmailOtp(const QString &email, const QString &otp) override;
    AuthTask<foundation::Unit> requestPasswordResetOtp(const QString &email) override;
    AuthTask<foundation::Unit> resetPasswordWithOtp(const QString &email, const QString &newPassword, const QString &otp) override;
    AuthTask<Organization> createOrganization(const QString &name, const QString &slug, bool doesVerification) override;
    AuthTask<Organization> updateOrganization(const QString &organizationId, const std::optional<QString> &name,
                                              std::optional<bool> doesVerification) override;
    AuthTask<foundation::Unit> inviteMember(const QString &email, const QString &organizationId, const QString &role) override;
    AuthTask<foundation::Unit> acceptInvitation(const QString &invitationId) override;
    AuthTask<foundation::Unit> removeMember(const QString &memberIdOrEmail, const QString &organizationId) override;
    AuthTask<foundation::Unit> updateMemberRole(const QString &memberId, const QString &organizationId, MemberRole role) override;
    AuthTask<foundation::Unit> transferOwnership(const QString &newOwnerMemberId, const QString &organizationId) override;

private:
    struct Context;
    std::shared_ptr<const Context> m_context;
};

} // namespace tovrik
