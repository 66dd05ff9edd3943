#pragma once

#include <sqlite3.h>

#include <string>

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

// Appends the UTF-8 text as a JSON string, quoted and escaped as json_quote() writes it.
void appendJsonString(std::string &out, const unsigned char *text, int bytes);

// The most values one powersync_row_json() call takes.
inline constexpr int kRowJsonMaxValues = 100;

} // namespace sync_extension
