#pragma once

#include "tovrik/core/env_file.h"
#include "tovrik/core/unimplemented_error.h"
#include "tovrik/infrastructure/backend/backend_config.h"
#include "tovrik/infrastructure/backend/client/openapi.h"
#include "tovrik/infrastructure/backend/http/cookie_http_client.h"

#include "foundation/logging/logger.h"
#include "foundation/providers/providers.h"

#include <QFuture>

#include <vector>

namespace tovrik {

// The environment file start-up loaded. Without start-up's override it is empty, so every
// setting has its fallback.
extern const foundation::Provider<EnvFile> envFileProvider;

extern const foundation::Provider<BackendConfig> backendConfigProvider;

// The two clients start-up creates; reading one that start-up did not supply throws.
extern const foundation::Provider<OpenapiPtr> openapiClientProvider;

extern const foundation::Provider<CookieHttpClientPtr> cookieHttpClientProvider;

// The clients of start-up: the cookie-keeping HTTP client for `config.apiUrl()` (its jar in
// "<appDataFolder>/.cookies/") and the REST client over it for the same base URL with one
// RequestLogInterceptor over `logger`.
struct BackendClients {
    CookieHttpClientPtr cookieHttpClient;
    OpenapiPtr openapi;

    // The fixed values of the dependency container (the two clients and `env`).
    std::vector<foundation::ProviderOverride> overrides(const EnvFile &env) const;
};

QFuture<BackendClients> createBackendClients(const BackendConfig &config, foundation::LoggerPtr logger,
                                             const QString &appDataFolder = {});

} // namespace tovrik
