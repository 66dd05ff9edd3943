#pragma once

#include "tovrik/domain/changelog/changelog.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace replivo {
class SqliteConnection;
} // namespace replivo

namespace tovrik::changelog_edits {

// Which edits each history entry holds, kept beside the upload queue (table "changelog_edits"): a
// history entry is written after the edit it records, in a write of its own, and a later edit of
// the element within the merge window is merged into it. When the backend refuses an edit for
// good, the entries holding it give up exactly that edit's part.
//
// An edit is the oldest queued transaction that wrote its elements and that no entry holds for
// them yet (the tracker records edits in the order they were written), or none when it already
// left the queue. A refused edit that no entry held when it was undone is kept for a while as
// refused, so that its entry, written late, is never stored.

// Creates the table where it is missing.
void createTable(replivo::SqliteConnection &c);

// One edit an entry records: the entry, the edit's own changes and the elements it wrote.
struct Edit {
    QString changelogId;
    ChangeData changes;
    QStringList elementIds;
};

// The elements an entry's edit wrote: its element, or the items of a printing run.
QStringList elementsOf(const QString &elementId, ChangelogModificationType modificationType, const ChangeData &changes);

// Records `edits` in the caller's write; answers the indexes of those that belong to a transaction
// already refused and undone: the caller stores nothing of them.
QSet<qsizetype> record(replivo::SqliteConnection &c, const QList<Edit> &edits);

// An entry holding a refused transaction: the changes of all its edits in the order recorded, and
// which of them still stand.
struct Holder {
    QString changelogId;
    QList<ChangeData> changes;
    QList<bool> kept;
};
QList<Holder> holdersOf(replivo::SqliteConnection &c, qint64 transactionId);

// Forgets the refused transaction's edits; `elementIds` are the elements of its edits that no entry
// held: they are kept as refused.
void forgetTransaction(replivo::SqliteConnection &c, qint64 transactionId, const QStringList &elementIds);
void forgetEntry(replivo::SqliteConnection &c, const QString &changelogId);

// Takes the id `value` (a row the organisation never had) out of the edits of `elementId` that set
// `field` to it, or added it to the list `field` holds (ids joined by commas); a field left as it
// was goes. Answers the entries changed so, each with the edits it has left (none: it goes).
QList<Holder> withoutReference(replivo::SqliteConnection &c, const QString &elementId, const QString &field, const QString &value);

} // namespace tovrik::changelog_edits
