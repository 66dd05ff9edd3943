#pragma once

#include "tovrik/domain/repositories/auth_api_repository.h"
#include "tovrik/infrastructure/auth/auth_manager.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository.h"
#include "tovrik/infrastructure/logging/logging_service.h"

namespace tovrik {

// Signs in: clears the needs-migration flag, signs in at the backend (which stores the user and
// fetches the session), then runs the local sign-in sequence, asks for the session once more
// without waiting, and clears the local organisation settings. A failure of the local steps is
// handed to the logging service as "LoginUseCase.onLogin failed" and gives AuthUnexpectedError.
class LoginUseCase {
public:
    LoginUseCase(AuthApiRepositoryPtr repository, AuthManagerPtr authManager, LocalSettingsRepositoryPtr localSettingsRepository,
                 LoggingServicePtr loggingService);

    AuthTask<AuthResult> call(const QString &email, const QString &password) const;

private:
    AuthApiRepositoryPtr m_repository;
    AuthManagerPtr m_authManager;
    LocalSettingsRepositoryPtr m_localSettingsRepository;
    LoggingServicePtr m_loggingService;
};

} // namespace tovrik
