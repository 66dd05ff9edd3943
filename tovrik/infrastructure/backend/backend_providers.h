#pragma once

#include "tovrik/core/env_file.h"
#include "tovrik/infrastructure/backend/backend_config.h"

#include "foundation/providers/provider.h"

#include <QFuture>
#include <QString>

#include <memory>
#include <vector>

namespace foundation {
class Logger;
} // namespace foundation

namespace tovrik {

class CookieHttpClient;
class Openapi;

// The environment file start-up loaded. Without start-up's override it is empty, so every
// setting has its fallback.
extern const foundation::Provider<EnvFile> envFileProvider;

extern const foundation::Provider<BackendConfig> backendConfigProvider;

// The two clients start-up creates; reading one that start-up did not supply throws.
extern const foundation::Provider<std::shared_ptr<Openapi>> openapiClientProvider;

extern const foundation::Provider<std::shared_ptr<CookieHttpClient>> cookieHttpClientProvider;

// The clients of start-up: the cookie-keeping HTTP client for `config.apiUrl()` (its jar in
// "<appDataFolder>/.cookies/") and the REST client over it for the same base URL with one
// RequestLogInterceptor over `logger`.
struct BackendClients {
    std::shared_ptr<CookieHttpClient> cookieHttpClient;
    std::shared_ptr<Openapi> openapi;

    // The fixed values of the dependency container (the two clients and `env`).
    std::vector<foundation::ProviderOverride> overrides(const EnvFile &env) const;
};

QFuture<BackendClients> createBackendClients(const BackendConfig &config, std::shared_ptr<foundation::Logger> logger,
                                             const QString &appDataFolder = {});

} // namespace tovrik
