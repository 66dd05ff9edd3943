#pragma once

#include "tovrik/application/facades/logout_facade.h"
#include "tovrik/application/services/local_settings_n.h"
#include "tovrik/application/use_cases/account/email_code_use_cases.h"
#include "tovrik/application/use_cases/account/login_use_case.h"
#include "tovrik/application/use_cases/account/register_use_case.h"
#include "tovrik/application/use_cases/account/watch_current_session_use_case.h"
#include "tovrik/application/use_cases/account/watch_user_use_cases.h"
#include "tovrik/core/ui_restart_hook.h"
#include "tovrik/infrastructure/auth/auth_providers.h"
#include "tovrik/infrastructure/database/app_database_providers.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"

#include "foundation/providers/providers.h"

namespace tovrik {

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
