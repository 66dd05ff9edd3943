#pragma once

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace sync_extension {

// The extension's own tables: the upload queue `ps_crud`, the buckets `ps_buckets` with the row
// '$local', the key-value table `ps_kv` (client id), `ps_sync_state` (when each priority last
// completed a sync, in seconds since the epoch) and the sync engine's `ps_oplog`,
// `ps_updated_rows` and `ps_untyped` (README.md). Creating them is repeatable.
void initCoreTables(sqlite3 *db);

// Empties the data the sync client manages: the synced raw tables, the upload queue, the buckets
// (keeping an empty '$local' row), their ops and the sync state; with bit 1 of `flags` also the local-only
// raw tables. The tables themselves stay.
void clearData(sqlite3 *db, std::int64_t flags);

// The core status JSON: the given flags and download progress (null when none), the priorities
// stored in ps_sync_state and no streams.
nlohmann::ordered_json coreStatus(sqlite3 *db, bool connected, bool connecting, nlohmann::ordered_json downloading);

// The stored sync status as the JSON text the sync client reads at start.
std::string offlineSyncStatus(sqlite3 *db);

// This database's client id (created by initCoreTables).
std::string clientId(sqlite3 *db);

} // namespace sync_extension
