#pragma once

#include "tovrik/domain/status/refused_changes.h"

#include <QFuture>

namespace replivo {
class CrudTransaction;
class PowerSyncDatabase;
} // namespace replivo

namespace tovrik {

// What undoing a refused transaction did.
struct UndoneTransaction {
    RefusedChanges refused;
    // Rows sent back to the sync service's version, the history entries among them.
    qsizetype rows = 0;
    qsizetype historyEntries = 0;
};

// Undoes a queued transaction the backend refused for good, in one write: the transaction leaves
// the queue and every row it wrote goes back to the sync service's version of it (a row the service
// never had goes), at once or, where a later queued change touches the row, with the checkpoint
// after that change. The history entry recording each of its edits goes the same way, with its
// queued upload. `refused` names the edits by the names they had before (a deleted element by its
// history entry's), with `reason`.
QFuture<UndoneTransaction> undoRefusedTransaction(replivo::PowerSyncDatabase &database, const replivo::CrudTransaction &transaction,
                                                 const QString &reason);

} // namespace tovrik
