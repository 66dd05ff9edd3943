#pragma once

#include <sqlite3.h>

#include <string>

namespace sync_extension {

// Makes the views, view triggers and raw-table indexes match the schema JSON, in one savepoint.
// Raw tables are created when missing and never dropped, so their rows survive every
// replacement; views of tables that left the schema are dropped. Synced rows that waited untyped
// for a table of the new schema move into its raw table.
void replaceSchema(sqlite3 *db, const std::string &schemaJson);

} // namespace sync_extension
