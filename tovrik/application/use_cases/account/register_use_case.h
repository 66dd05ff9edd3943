#pragma once

#include "tovrik/domain/repositories/auth_api_repository.h"
#include "tovrik/infrastructure/auth/auth_manager.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository.h"

namespace tovrik {

// Signs up with the local data marked for moving into the new account (needs-migration set),
// runs the registration sequence and reads the session; a verification choice made in local-only
// mode is carried to the new active organisation and then forgotten locally. After a failure the
// mark is cleared again and the failure is the outcome.
class RegisterUseCase {
public:
    RegisterUseCase(AuthApiRepositoryPtr repository, AuthManagerPtr authManager, LocalSettingsRepositoryPtr localSettingsRepository);

    AuthTask<AuthResult> call(const QString &email, const QString &name, const QString &password) const;

private:
    AuthApiRepositoryPtr m_repository;
    AuthManagerPtr m_authManager;
    LocalSettingsRepositoryPtr m_localSettingsRepository;
};

} // namespace tovrik
