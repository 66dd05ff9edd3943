#pragma once

#include <QFuture>
#include <QString>

#include <memory>

namespace foundation {
class Logger;
} // namespace foundation

namespace replivo {
class PowerSyncDatabase;
} // namespace replivo

namespace tovrik {

using PowerSyncDatabasePtr = std::shared_ptr<replivo::PowerSyncDatabase>;

// The database file: "tovrik.db" in the application-support directory (created when missing).
QString databasePath();

// Start-up's opening of the database for the stored sync mode: registers the SQL functions of
// the typed layer (stored_instant.h) for every connection, builds the schema of that mode,
// opens the file with it, waits for the initialisation and logs "PowerSync initialized", has every
// connection re-read the schema and logs "PowerSync schema refreshed". A failed initialisation
// fails the future. The database logs through its own "PowerSync" logger, which hands its
// records on to `logger`.
QFuture<PowerSyncDatabasePtr> initPowerSync(bool syncEnabled, std::shared_ptr<foundation::Logger> logger);
// The same for a database file at `path`.
QFuture<PowerSyncDatabasePtr> initPowerSyncAt(const QString &path, bool syncEnabled, std::shared_ptr<foundation::Logger> logger);

} // namespace tovrik
