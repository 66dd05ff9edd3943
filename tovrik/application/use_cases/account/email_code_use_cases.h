/*
 * Wraps single calls of the account repository in small classes that can be provided and injected
 * one by one. They keep nothing but the repository pointer, which must not be null because it is
 * used unchecked. The caller gets the task and runs it; an error arrives as its left value.
 */
#pragma once

#include "tovrik/domain/auth/otp_type.h"
#include "tovrik/domain/repositories/auth_api_repository.h"

namespace tovrik {

// The e-mail code and password reset actions of the account screens: each passes the account
// repository's task through unchanged.

class SendVerificationOtpUseCase {
public:
    explicit SendVerificationOtpUseCase(AuthApiRepositoryPtr repository) : m_repository(std::move(repository)) {}
    AuthTask<foundation::Unit> call(const QString &email, OtpType type) const
    {
        // The repository takes the type in its wire form, so the enum is converted here.
        return m_repository->sendVerificationOtp(email, otpTypeWireValue(type));
    }

private:
    AuthApiRepositoryPtr m_repository;
};

class VerifyEmailOtpUseCase {
public:
    explicit VerifyEmailOtpUseCase(AuthApiRepositoryPtr repository) : m_repository(std::move(repository)) {}
    // Both arguments are strings, so a swapped order would still compile: the address comes first,
    // then the code.
    AuthTask<foundation::Unit> call(const QString &email, const QString &otp) const { return m_repository->verifyEmailOtp(email, otp); }

private:
    AuthApiRepositoryPtr m_repository;
};

class RequestPasswordResetOtpUseCase {
public:
    explicit RequestPasswordResetOtpUseCase(AuthApiRepositoryPtr repository) : m_repository(std::move(repository)) {}
    AuthTask<foundation::Unit> call(const QString &email) const { return m_repository->requestPasswordResetOtp(email); }

private:
    AuthApiRepositoryPtr m_repository;
};

class ResetPasswordOtpUseCase {
public:
    explicit ResetPasswordOtpUseCase(AuthApiRepositoryPtr repository) : m_repository(std::move(repository)) {}
    AuthTask<foundation::Unit> call(const QString &email, const QString &newPassword, const QString &otp) const
    {
        // The new password goes before the code, and the compiler cannot tell them apart.
        return m_repository->resetPasswordWithOtp(email, newPassword, otp);
    }

private:
    AuthApiRepositoryPtr m_repository;
};

// The session from the backend (and stored in the settings).
class GetSession {
public:
    explicit GetSession(AuthApiRepositoryPtr repository) : m_repository(std::move(repository)) {}
    AuthTask<AuthResult> call() const { return m_repository->getSession(); }

private:
    AuthApiRepositoryPtr m_repository;
};

} // namespace tovrik
