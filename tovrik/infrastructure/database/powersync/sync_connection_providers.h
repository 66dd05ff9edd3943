#pragma once

#include "tovrik/domain/status/refused_changes.h"
#include "tovrik/domain/status/upload_failures.h"

#include "foundation/providers/provider.h"
#include "foundation/providers/stream_provider.h"
#include "foundation/stream.h"

#include <QFuture>

#include <functional>
#include <memory>

namespace replivo {
class PowerSyncDatabase;
} // namespace replivo

namespace tovrik {

class LocalSettingsRepository;
class SyncConnection;
class TovrikConnector;

// How a database is connected with a connector (sync_connection.h names the same type).
using SyncConnect = std::function<QFuture<void>(const std::shared_ptr<replivo::PowerSyncDatabase> &database,
                                                const std::shared_ptr<TovrikConnector> &connector)>;

// Whether an upload may go: always in local-only mode; with sync on only while a current
// organisation is set (not the empty text). Reads the settings on the main thread.
std::function<QFuture<bool>()> uploadGateOf(const std::shared_ptr<LocalSettingsRepository> &settings);

// The one connector of the run, kept alive; rebuilt only when the REST client, the logger or the
// local settings repository it is made from is replaced. Its sync service endpoint is
// POWERSYNC_URL.
extern const foundation::Provider<std::shared_ptr<TovrikConnector>> tovrikConnectorProvider;

// Calls `onRefused` with every transaction the backend refuses for good through `connector`, on the
// main thread, for as long as `context` lives and the subscription is kept.
foundation::Subscription listenToRefusedChanges(const std::shared_ptr<TovrikConnector> &connector, QObject *context,
                                                std::function<void(const RefusedChanges &)> onRefused);

// The connector's uploads failing in a row (TovrikConnector::uploadFailures).
extern const foundation::StreamProvider<UploadFailures> uploadFailuresProvider;

// How the database is connected with the connector: a sync worker of the database's own.
extern const foundation::Provider<SyncConnect> syncConnectProvider;

extern const foundation::Provider<std::shared_ptr<SyncConnection>> syncConnectionProvider;

} // namespace tovrik
