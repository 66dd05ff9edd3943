#pragma once

#include "replivo/database/power_sync_database.h"
#include "replivo/database/sqlite_connection.h"

#include <QFuture>
#include <QString>

#include <memory>

namespace tovrik {

// The items' name order, held by indexes. `item_name_keys` keeps each item's name_sort_key in
// the language recorded in `item_name_key_state` and the item's location, beside the text of the
// `items` view the keys were made from: one index walks the whole order, one each location's. It
// is the program's own (neither synced nor uploaded), and nothing in it needs the program's
// functions to be read or checked: the indexes are over a plain BLOB and text.
//
// Plain-SQL triggers on both raw copies of the items mark a key stale (NULL) when an item is
// inserted, deleted, renamed or moved, whoever writes the row (the sync engine included);
// refreshing computes the stale keys and their locations from the `items` view, and all keys again
// when the language or the `items` view changed.
inline constexpr const char *kItemNameKeys = "item_name_keys";

// Creates the tables, the indexes of the order and the triggers on both raw copies; keys made
// before they carried the location get it. Repeatable; the keys are made by the first refresh.
void createItemNameKeys(replivo::SqliteConnection &db);

// "<keys>.key <direction>, <keys>.id <direction>": ui_name's order of the items' names with the
// id breaking ties, as a walk of the keys' index.
QString itemNameKeysOrder(bool descending);

// Makes the keys current for the name order's language (off the calling thread, in write
// transactions of a bounded number of keys each). Reading only, when they are current.
QFuture<void> refreshItemNameKeys(const std::shared_ptr<replivo::PowerSyncDatabase> &database);

} // namespace tovrik
