#pragma once

#include "tovrik/domain/changelog/edit_history.h"

namespace replivo {
class SqliteConnection;
} // namespace replivo

namespace tovrik::edit_history {

// Where the queue stands before an edit writes: taken first thing in the edit's write transaction.
qint64 queueMark(replivo::SqliteConnection &c, bool isLocalOnly);

// Writes `history` in the edit's own write transaction, after the edit's rows: each note a new entry
// or merged into the element's recent one. When the edit queued changes since `mark`, records that
// the entries written hold that queued transaction's edit of their elements.
void writeOn(replivo::SqliteConnection &c, const EditHistory &history, const QString &organizationId, bool isLocalOnly, qint64 mark);

} // namespace tovrik::edit_history
