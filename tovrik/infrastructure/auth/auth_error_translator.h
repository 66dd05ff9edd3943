#pragma once

#include "tovrik/domain/errors/auth_error.h"
#include "tovrik/infrastructure/auth/api_error_source.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository.h"

#include "foundation/logging/logger.h"

#include <exception>

namespace tovrik {

// The two translation steps of the account repository: an unsuccessful answer into an account
// error, and anything an operation caught into an account error. Neither ever fails.
class AuthErrorTranslator {
public:
    AuthErrorTranslator(foundation::LoggerPtr logger, LocalSettingsRepositoryPtr localSettingsRepository)
        : m_logger(std::move(logger)), m_localSettingsRepository(std::move(localSettingsRepository))
    {
    }

    // In order: a map error value's code; a text error value that is a JSON object's code; the
    // same for a text body; a 200 answer without body (NotAuthenticatedError); 401
    // (SessionExpiredError); 403 (AuthUnexpectedError, with a warning carrying the raw text);
    // anything else (AuthUnexpectedError). A listed code wins over the status.
    AuthErrorPtr parseApiError(const ApiErrorSource &source) const;

    // A NotAuthenticatedError starts clearing the stored session (not awaited) and is returned; any
    // other account error is returned as it is; a socket failure gives AuthNetworkError, a
    // time-out AuthTimeoutError, anything else AuthUnexpectedError.
    AuthErrorPtr mapError(const std::exception_ptr &caught) const;

private:
    foundation::LoggerPtr m_logger;
    LocalSettingsRepositoryPtr m_localSettingsRepository;
};

} // namespace tovrik
