#pragma once

#include "tovrik/domain/entities/session.h"
#include "tovrik/domain/entities/user.h"

#include "foundation/providers/family.h"

#include <QString>

#include <memory>
#include <optional>

namespace tovrik {

class GetSession;
class LoginUseCase;
class LogoutFacade;
class RegisterUseCase;
class RequestPasswordResetOtpUseCase;
class ResetPasswordOtpUseCase;
class SendVerificationOtpUseCase;
class VerifyEmailOtpUseCase;
class WatchCurrentUserUseCase;
class WatchUserById;

// The account use cases of the dependency container: each built when first watched and dropped
// when unwatched.

extern const foundation::Provider<std::shared_ptr<const LoginUseCase>> loginUseCaseProvider;

extern const foundation::Provider<std::shared_ptr<const RegisterUseCase>> registerUseCaseProvider;

extern const foundation::Provider<std::shared_ptr<const SendVerificationOtpUseCase>> sendVerificationOtpUseCaseProvider;

extern const foundation::Provider<std::shared_ptr<const VerifyEmailOtpUseCase>> verifyEmailOtpUseCaseProvider;

extern const foundation::Provider<std::shared_ptr<const RequestPasswordResetOtpUseCase>> requestPasswordResetOtpUseCaseProvider;

extern const foundation::Provider<std::shared_ptr<const ResetPasswordOtpUseCase>> resetPasswordOtpUseCaseProvider;

extern const foundation::Provider<std::shared_ptr<const GetSession>> getSessionUseCaseProvider;

extern const foundation::StreamProvider<std::optional<Session>> watchCurrentSessionProvider;

extern const foundation::Provider<std::shared_ptr<const WatchCurrentUserUseCase>> watchCurrentUserUseCaseProvider;

extern const foundation::Provider<std::shared_ptr<const WatchUserById>> watchUserByIdUseCaseProvider;

// One stream per user id.
extern const foundation::StreamFamilyProvider<std::optional<User>, QString> watchUserByIdProvider;

// Whether the signed-in user's e-mail is verified; true while nobody is signed in.
extern const foundation::StreamProvider<bool> isCurrentUserEmailVerifiedProvider;

// Signing out. After the local sign-out it resets the providers that hold the old account and
// restarts the interface through the shell's hook.
extern const foundation::Provider<std::shared_ptr<const LogoutFacade>> logoutUseCaseProvider;

} // namespace tovrik
