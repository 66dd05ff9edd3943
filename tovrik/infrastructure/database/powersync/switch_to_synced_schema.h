#pragma once

#include "foundation/logging/logger.h"
#include "tovrik/infrastructure/database/powersync/init_power_sync.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository.h"

#include <functional>

namespace tovrik {

// Connects the database to the sync service again (the sync connector's connect).
using SyncReconnect = std::function<QFuture<void>()>;

// Hands the local-only register to the organisation `organizationId`: disconnects a running sync,
// puts the synced schema in force, moves the local rows into the synced copies under that id in one
// write transaction (so each is queued for upload), records in the settings (on the main thread,
// which must keep delivering events meanwhile) that sync is on and no migration is needed, and
// reconnects when sync was connected. Completes when done; fails with the first failure. A failure
// before the move committed puts the local-only schema back before the failure is passed on, so
// the running program agrees with the settings; a settings failure after the move keeps the
// synced schema, which alone shows the moved rows.
//
// An empty id fails at once with std::invalid_argument "Cannot migrate with empty organization ID".
QFuture<void> switchToSyncedSchema(PowerSyncDatabasePtr database, const QString &organizationId,
                                   LocalSettingsRepositoryPtr localSettingsRepository, SyncReconnect reconnect,
                                   foundation::LoggerPtr logger);

} // namespace tovrik
