#pragma once

#include "tovrik/infrastructure/backend/backend_providers.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/database/powersync/sync_connection.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/logging/logging_providers.h"

#include "foundation/providers/providers.h"

namespace tovrik {

// Whether an upload may go: always in local-only mode; with sync on only while a current
// organisation is set (not the empty text). Reads the settings on the main thread.
inline TovrikConnector::UploadGate uploadGateOf(const LocalSettingsRepositoryPtr &settings)
{
    return [settings] {
        const bool allowed = !settings->getSyncEnabled() || !settings->getCurrentOrganizationId().value_or(QString()).isEmpty();
        return QtFuture::makeReadyFuture(allowed);
    };
}

// The one connector of the run, kept alive; rebuilt only when the REST client, the logger or the
// local settings repository it is made from is replaced. Its sync service endpoint is
// POWERSYNC_URL.
inline const foundation::Provider<TovrikConnectorPtr> tovrikConnectorProvider(
    "tovrikConnectorProvider",
    [](foundation::Ref &ref) {
        auto connector = std::make_shared<TovrikConnector>(ref.watch(openapiClientProvider), ref.watch(backendConfigProvider).powerSyncUrl());
        connector->setLogger(ref.watch(loggerProvider));
        connector->setCanUpload(uploadGateOf(ref.watch(localSettingsRepositoryProvider)));
        return connector;
    },
    {.keepAlive = true, .dependencies = {openapiClientProvider, loggerProvider, localSettingsRepositoryProvider, backendConfigProvider}});

// How the database is connected with the connector: a sync worker of the database's own.
inline const foundation::Provider<SyncConnect> syncConnectProvider(
    "syncConnectProvider",
    [](foundation::Ref &) -> SyncConnect {
        return [](const PowerSyncDatabasePtr &database, const TovrikConnectorPtr &connector) { return database->connect(connector); };
    },
    {.keepAlive = true});

inline const foundation::Provider<SyncConnectionPtr> syncConnectionProvider(
    "syncConnectionProvider",
    [](foundation::Ref &ref) -> SyncConnectionPtr {
        return std::make_shared<DatabaseSyncConnection>(ref.watch(powerSyncInstanceProvider), ref.watch(syncConnectProvider));
    },
    {.keepAlive = true, .dependencies = {powerSyncInstanceProvider, syncConnectProvider}});

} // namespace tovrik
