#pragma once

#include <sqlite3.h>

namespace sync_extension {

// Registers `powersync_crud`, the write-only virtual table through which the view triggers queue
// changes for upload. Each insert (op, id, type, data) becomes a `ps_crud` row whose `data` is the
// entry's JSON and whose `tx_id` is shared by every entry of one write transaction: the virtual
// table takes part in transactions, so it learns where each one begins.
int registerCrudModule(sqlite3 *db);

} // namespace sync_extension
