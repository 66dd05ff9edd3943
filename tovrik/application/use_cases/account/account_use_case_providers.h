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

inline const foundation::Provider<std::shared_ptr<const LoginUseCase>> loginUseCaseProvider(
    "loginUseCaseProvider",
    [](foundation::Ref &ref) {
        return std::make_shared<const LoginUseCase>(ref.watch(authApiRepositoryProvider), ref.watch(authManagerProvider),
                                                    ref.watch(localSettingsRepositoryProvider), ref.watch(loggingServiceProvider));
    },
    {.dependencies = {authApiRepositoryProvider, authManagerProvider, localSettingsRepositoryProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const RegisterUseCase>> registerUseCaseProvider(
    "registerUseCaseProvider",
    [](foundation::Ref &ref) {
        return std::make_shared<const RegisterUseCase>(ref.watch(authApiRepositoryProvider), ref.watch(authManagerProvider),
                                                       ref.watch(localSettingsRepositoryProvider));
    },
    {.dependencies = {authApiRepositoryProvider, authManagerProvider, localSettingsRepositoryProvider}});

inline const foundation::Provider<std::shared_ptr<const SendVerificationOtpUseCase>> sendVerificationOtpUseCaseProvider(
    "sendVerificationOtpUseCaseProvider",
    [](foundation::Ref &ref) { return std::make_shared<const SendVerificationOtpUseCase>(ref.watch(authApiRepositoryProvider)); },
    {.dependencies = {authApiRepositoryProvider}});

inline const foundation::Provider<std::shared_ptr<const VerifyEmailOtpUseCase>> verifyEmailOtpUseCaseProvider(
    "verifyEmailOtpUseCaseProvider",
    [](foundation::Ref &ref) { return std::make_shared<const VerifyEmailOtpUseCase>(ref.watch(authApiRepositoryProvider)); },
    {.dependencies = {authApiRepositoryProvider}});

inline const foundation::Provider<std::shared_ptr<const RequestPasswordResetOtpUseCase>> requestPasswordResetOtpUseCaseProvider(
    "requestPasswordResetOtpUseCaseProvider",
    [](foundation::Ref &ref) { return std::make_shared<const RequestPasswordResetOtpUseCase>(ref.watch(authApiRepositoryProvider)); },
    {.dependencies = {authApiRepositoryProvider}});

inline const foundation::Provider<std::shared_ptr<const ResetPasswordOtpUseCase>> resetPasswordOtpUseCaseProvider(
    "resetPasswordOtpUseCaseProvider",
    [](foundation::Ref &ref) { return std::make_shared<const ResetPasswordOtpUseCase>(ref.watch(authApiRepositoryProvider)); },
    {.dependencies = {authApiRepositoryProvider}});

inline const foundation::Provider<std::shared_ptr<const GetSession>> getSessionUseCaseProvider(
    "getSessionUseCaseProvider",
    [](foundation::Ref &ref) { return std::make_shared<const GetSession>(ref.watch(authApiRepositoryProvider)); },
    {.dependencies = {authApiRepositoryProvider}});

inline const foundation::StreamProvider<std::optional<Session>> watchCurrentSessionProvider(
    "watchCurrentSessionProvider",
    [](foundation::Ref &ref) { return WatchCurrentSessionUseCase().call(*ref.watch(sessionRepositoryProvider)); },
    {.dependencies = {sessionRepositoryProvider}});

inline const foundation::Provider<std::shared_ptr<const WatchCurrentUserUseCase>> watchCurrentUserUseCaseProvider(
    "watchCurrentUserUseCaseProvider",
    [](foundation::Ref &ref) {
        return std::make_shared<const WatchCurrentUserUseCase>(ref.watch(userRepositoryProvider), ref.watch(localSettingsRepositoryProvider));
    },
    {.dependencies = {userRepositoryProvider, localSettingsRepositoryProvider}});

inline const foundation::Provider<std::shared_ptr<const WatchUserById>> watchUserByIdUseCaseProvider(
    "watchUserByIdUseCaseProvider",
    [](foundation::Ref &ref) { return std::make_shared<const WatchUserById>(ref.watch(userRepositoryProvider)); },
    {.dependencies = {userRepositoryProvider}});

// One stream per user id.
inline const foundation::StreamFamilyProvider<std::optional<User>, QString> watchUserByIdProvider(
    "watchUserByIdProvider", [](foundation::Ref &ref, const QString &userId) { return ref.watch(watchUserByIdUseCaseProvider)->call(userId); },
    {.dependencies = {watchUserByIdUseCaseProvider}});

// Whether the signed-in user's e-mail is verified; true while nobody is signed in.
inline const foundation::StreamProvider<bool> isCurrentUserEmailVerifiedProvider(
    "isCurrentUserEmailVerifiedProvider",
    [](foundation::Ref &ref) {
        return ref.watch(watchCurrentUserUseCaseProvider)->call().map([](const std::optional<User> &user) {
            return !user || user->emailVerified;
        });
    },
    {.dependencies = {watchCurrentUserUseCaseProvider}});

// Signing out. After the local sign-out it resets the providers that hold the old account and
// restarts the interface through the shell's hook.
inline const foundation::Provider<std::shared_ptr<const LogoutFacade>> logoutUseCaseProvider(
    "logoutUseCaseProvider",
    [](foundation::Ref &ref) {
        foundation::ProviderContainer *container = &ref.container();
        const auto resetProviders = [container] {
            container->invalidate(localSettingsNProvider);
            container->invalidate(currentOrganizationIdProvider);
            container->invalidate(appDatabaseProvider);
        };
        return std::make_shared<const LogoutFacade>(ref.watch(authApiRepositoryProvider), ref.watch(authManagerProvider), resetProviders,
                                                    ref.watch(uiRestartHookProvider));
    },
    {.dependencies = {authApiRepositoryProvider, authManagerProvider, uiRestartHookProvider}});

} // namespace tovrik
