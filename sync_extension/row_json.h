#pragma once

#include <sqlite3.h>

namespace sync_extension {

// Registers the functions the view triggers build a row's JSON with:
// - powersync_row_json(keys, value1, ..., valueN): `keys` is a JSON array text of N column names;
//   the result is the compact JSON object text of the names with their values (null, integers,
//   reals and texts as json_quote() writes them; a blob fails). Each key list is parsed once per
//   connection.
// - powersync_json_merge(object1, ..., objectN): the members of several such object texts in one
//   object, for tables wider than one call can take.
// Both are deterministic and innocuous. One call costs far less than quoting and concatenating
// every column in SQL, which dominated the cost of writing through a view.
int registerRowJsonFunctions(sqlite3 *db);

// The most values one powersync_row_json() call takes.
inline constexpr int kRowJsonMaxValues = 100;

} // namespace sync_extension
