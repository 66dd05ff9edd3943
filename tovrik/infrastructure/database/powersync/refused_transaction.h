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
// never had goes), at once or, where the copy held here may be stale (a later queued change touches
// the row, an accepted change of it has not come back yet), when the organisation's copy arrives.
// The history entries holding its edits give up exactly those: an entry holding nothing else goes
// with its queued upload, another is rewritten to hold the rest and goes up so; an entry written
// later for a refused edit is never stored. Rows and queued changes that refer to a row the service
// never had lose the reference (to what the organisation holds for them, or none; a tag link goes).
// `refused` names each edit as it reads after the undo (a row gone by then by its last name), then
// the edits that lost a reference, with `reason`.
QFuture<UndoneTransaction> undoRefusedTransaction(replivo::PowerSyncDatabase &database, const replivo::CrudTransaction &transaction,
                                                 const QString &reason);

} // namespace tovrik
