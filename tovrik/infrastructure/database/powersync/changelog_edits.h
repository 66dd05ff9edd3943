#pragma once

#include "tovrik/domain/changelog/changelog.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace replivo {
class SqliteConnection;
} // namespace replivo

namespace tovrik::changelog_edits {

// Which edits each history entry holds, kept beside the upload queue (table "changelog_edits"): an
// edit's history entry is written in the edit's own write transaction, new or with the edit merged
// into the element's recent entry, and records there the queued transaction that wrote the edit.
// When the backend refuses an edit for good, the entries holding it give up exactly that edit's part.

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

// Records, in the edit's write, that `edits` were written by the queued transaction `transactionId`.
void record(replivo::SqliteConnection &c, qint64 transactionId, const QList<Edit> &edits);

// Whether an edit is given up: the queued transaction that wrote it and the elements it wrote.
using GivenUp = std::function<bool(qint64 transactionId, const QStringList &elementIds)>;

// An entry holding an edit given up: the changes of all its edits in the order recorded, and which
// of them still stand.
struct Holder {
    QString changelogId;
    QList<ChangeData> changes;
    QList<bool> kept;
};
QList<Holder> holdersOf(replivo::SqliteConnection &c, const GivenUp &givenUp);

// Forgets the edits given up.
void forget(replivo::SqliteConnection &c, const GivenUp &givenUp);
void forgetEntry(replivo::SqliteConnection &c, const QString &changelogId);

// Takes the id `value` (a row the organisation never had) out of the edits of `elementId` that set
// `field` to it, or added it to the list `field` holds (ids joined by commas); a field left as it
// was goes. Answers the entries changed so, each with the edits it has left (none: it goes).
QList<Holder> withoutReference(replivo::SqliteConnection &c, const QString &elementId, const QString &field, const QString &value);

} // namespace tovrik::changelog_edits
