#pragma once

#include <QString>

#include <sqlite3.h>

namespace replivo {

// The SQL functions of every connection (UTF-8):
// - powersync_diff(old, new): the changed keys of two JSON object texts (deterministic; usable
//   in triggers and views);
// - powersync_sleep(ms): blocks the connection's worker for `ms` milliseconds and answers `ms`;
// - powersync_connection_name(): the name of the connection's worker.
// The last two are callable from top-level statements only. A failure inside a function fails the
// calling statement with the failure's text. Throws SqliteException when registration fails.
void setupCommonDBFunctions(sqlite3 *db, const QString &connectionName);

} // namespace replivo
