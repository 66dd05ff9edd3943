#pragma once

#include "tovrik/core/unimplemented_error.h"
#include "tovrik/infrastructure/backend/backend_providers.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/database/powersync/sync_connection.h"
#include "tovrik/infrastructure/logging/logging_providers.h"

#include "foundation/providers/providers.h"
#include "foundation/futures.h"

namespace tovrik {

// The one connector of the run, kept alive; rebuilt only when the REST client or the logger it
// is made from is replaced.
inline const foundation::Provider<TovrikConnectorPtr> tovrikConnectorProvider(
    "tovrikConnectorProvider",
    [](foundation::Ref &ref) {
        auto connector = std::make_shared<TovrikConnector>(ref.watch(openapiClientProvider));
        connector->setLogger(ref.watch(loggerProvider));
        return connector;
    },
    {.keepAlive = true, .dependencies = {openapiClientProvider, loggerProvider}});

// How the database is connected with the connector: the sync worker's connect. Until the sync
// layer supplies it, connecting fails with an UnimplementedError (nothing connects before then,
// so nothing reconnects either).
inline const foundation::Provider<SyncConnect> syncConnectProvider(
    "syncConnectProvider",
    [](foundation::Ref &) -> SyncConnect {
        return [](const PowerSyncDatabasePtr &, const TovrikConnectorPtr &) {
            return foundation::failedFuture<void>(UnimplementedError(QStringLiteral("The sync client has no connect of its own yet")));
        };
    },
    {.keepAlive = true});

inline const foundation::Provider<SyncConnectionPtr> syncConnectionProvider(
    "syncConnectionProvider",
    [](foundation::Ref &ref) -> SyncConnectionPtr {
        return std::make_shared<DatabaseSyncConnection>(ref.watch(powerSyncInstanceProvider), ref.watch(syncConnectProvider));
    },
    {.keepAlive = true, .dependencies = {powerSyncInstanceProvider, syncConnectProvider}});

} // namespace tovrik
