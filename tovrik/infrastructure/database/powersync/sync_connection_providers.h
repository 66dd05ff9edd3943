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
extern const foundation::Provider<TovrikConnectorPtr> tovrikConnectorProvider;

// How the database is connected with the connector: a sync worker of the database's own.
extern const foundation::Provider<SyncConnect> syncConnectProvider;

extern const foundation::Provider<SyncConnectionPtr> syncConnectionProvider;

} // namespace tovrik
