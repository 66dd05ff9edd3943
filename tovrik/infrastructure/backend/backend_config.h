#pragma once

#include "tovrik/core/env_file.h"

#include <QString>

namespace tovrik {

// The addresses of the backend and of the sync service, read from the environment file on every
// read; a missing key gives the local development address. Never fails.
class BackendConfig {
public:
    static inline const QString kDefaultApiUrl = QStringLiteral("http://localhost:3000");
    static inline const QString kDefaultPowerSyncUrl = QStringLiteral("http://localhost:8080");

    explicit BackendConfig(EnvFile env = {}) : m_env(std::move(env)) {}

    // `API_URL`: the backend's base URL, also sent as the `Origin` of every request.
    QString apiUrl() const { return m_env.get(QStringLiteral("API_URL"), kDefaultApiUrl); }
    // `POWERSYNC_URL`: the sync service's endpoint; only the sync connector reads it.
    QString powerSyncUrl() const { return m_env.get(QStringLiteral("POWERSYNC_URL"), kDefaultPowerSyncUrl); }

private:
    EnvFile m_env;
};

} // namespace tovrik
