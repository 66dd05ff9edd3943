#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace sync_extension {

// The extension's own tables: the upload queue `ps_crud`, the buckets `ps_buckets` with the row
// '$local', the key-value table `ps_kv` (client id) and `ps_sync_state` (when each priority last
// completed a sync, in seconds since the epoch). Creating them is repeatable.
void initCoreTables(sqlite3 *db);

// Empties the data the sync client manages: the synced raw tables, the upload queue, the buckets
// (keeping an empty '$local' row) and the sync state; with bit 1 of `flags` also the local-only
// raw tables. The tables themselves stay.
void clearData(sqlite3 *db, std::int64_t flags);

// The stored sync status as the JSON text the sync client reads at start.
std::string offlineSyncStatus(sqlite3 *db);

// This database's client id (created by initCoreTables).
std::string clientId(sqlite3 *db);

} // namespace sync_extension
