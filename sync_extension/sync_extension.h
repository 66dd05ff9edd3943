#pragma once

#include <sqlite3.h>

extern "C" {
// The extension's entry point: registers its SQL functions and its upload-queue table on `db`.
// Written with the signature SQLite expects of an automatic extension.
int sqlite3_powersync_init(sqlite3 *db, char **errorMessage, const sqlite3_api_routines *api);
}

namespace sync_extension {

// The version text reported by powersync_rs_version().
inline constexpr const char *kVersion = "0.4.10";

// Registers the entry point as an automatic extension of every connection opened afterwards in
// this process (repeating it is harmless). The extension is linked into the program: nothing is
// loaded from a library search path. Answers SQLite's result code.
int registerAutoExtension();

// Registers powersync_diff(old, new) on `db`: deterministic and innocuous, so triggers and views
// may use it. The database wrapper registers the same function on every connection it opens.
int registerDiffFunction(sqlite3 *db);

} // namespace sync_extension
