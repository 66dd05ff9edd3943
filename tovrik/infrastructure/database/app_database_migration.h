#pragma once

#include "replivo/database/sqlite_connection.h"

namespace tovrik {

// The typed layer's schema version, kept in the file's user version.
inline constexpr int kAppDatabaseSchemaVersion = 23;

// Brings the typed layer's own SQL objects (full-text tables, hierarchy triggers, name keys, fixes) of the
// file to the current version: the creation on a file never opened (user version 0), else the
// upgrade steps above the stored version; then stores the current version. A failing step ends
// the opening with the version unchanged; the steps already run stay.
void migrateAppDatabase(replivo::SqliteConnection &db);

} // namespace tovrik
