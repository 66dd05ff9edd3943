/*
 * Start-up wiring of the backend: createBackendClients waits for the cookie-keeping client, then
 * builds the REST client on top of it, and overrides() hands both, with the environment file, to
 * the provider container as fixed values.
 */
#include "tovrik/infrastructure/backend/backend_providers.h"

#include "tovrik/infrastructure/backend/client/openapi.h"
#include "tovrik/infrastructure/backend/client/request_log_interceptor.h"
#include "tovrik/infrastructure/backend/http/cookie_http_client.h"

namespace tovrik {

std::vector<foundation::ProviderOverride> BackendClients::overrides(const EnvFile &env) const
{
    return {envFileProvider.overrideWithValue(env), cookieHttpClientProvider.overrideWithValue(cookieHttpClient),
            openapiClientProvider.overrideWithValue(openapi)};
}

QFuture<BackendClients> createBackendClients(const BackendConfig &config, foundation::LoggerPtr logger,
                                             const QString &appDataFolder)
{
    // Read once, so the cookie client's origin and the REST base URL agree even if the environment
    // file changes in between.
    const QString apiUrl = config.apiUrl();
    return CookieHttpClient::create(apiUrl, logger, appDataFolder)
        .then(QtFuture::Launch::Sync, [apiUrl, logger](const CookieHttpClientPtr &client) {
            const auto openapi = Openapi::create(QUrl(apiUrl), client, {std::make_shared<RequestLogInterceptor>(logger)});
            return BackendClients{client, openapi};
        });
}

} // namespace tovrik
