/*
 * Records an edit's notes in the changelog, inside the write transaction the caller already holds
 * on the connection. The caller takes queueMark before the edit writes and passes the mark to
 * writeOn once the edit's rows are in. For each note writeOn decides whether it folds into a
 * recent entry of the same element or becomes an entry of its own; merged entries are updated at
 * once, new ones are inserted together after the loop. In synced mode the entries are then tied to
 * the queued transaction found past the mark, while local-only mode never reads the queue.
 */
#include "tovrik/infrastructure/repositories/edit_history_writer.h"

#include "tovrik/infrastructure/database/app_database.h"
#include "tovrik/infrastructure/database/powersync/changelog_edits.h"
#include "tovrik/infrastructure/database/stored_instant.h"
#include "tovrik/infrastructure/mappers/changelog_mapper.h"

#include "tovrik/domain/changelog/changelog_merge.h"
#include "tovrik/domain/value/enum_names.h"

#include "foundation/ids.h"

#include "replivo/database/sqlite_connection.h"

namespace tovrik::edit_history {

namespace {

// The newest entry of `elementId` in the organisation created at `since` or later.
std::optional<Changelog> recentEntry(replivo::SqliteConnection &c, const QString &organizationId, const QString &elementId,
                                     ChangelogElementType elementType, const foundation::DateTime &since)
{
    // The unary plus keeps SQLite from using an index on organizationId, so the index is chosen by
    // the element and time terms; the condition still filters the rows. Entries of the same
    // instant are ordered by id, so the pick is the same on each run.
    const replivo::ResultSet rows =
        c.execute(QStringLiteral("SELECT * FROM changelog WHERE elementType = ? AND elementId = ? AND +organizationId = ? AND createdAtInstant >= ?"
                                 " ORDER BY createdAtInstant DESC, id DESC LIMIT 1"),
                  {enumName(elementType), elementId, organizationId, instantValue(since)});
    if (rows.isEmpty())
        return std::nullopt;
    return changelogToDomain(ChangelogRow::descriptor().readRow(rows.first()));
}

// The old side stays empty: the counts stored through this are running totals, not a step from one
// value to another.
ChangeValue newValue(const QString &value) { return ChangeValue{std::nullopt, value}; }

// The recent printing entry with this run added in, or none when the run starts an entry of its own.
std::optional<Changelog> mergedRun(const Changelog &recent, const EditHistory::Note &run, const EditAuthor &author)
{
    const QString printMode = QStringLiteral("printMode");
    // A run is added only to a printing entry of the same print mode and the same user. An entry
    // without a user id compares as the empty string.
    if (recent.modificationType != ChangelogModificationType::printing || recent.data.value(printMode).newValue != run.changes.value(printMode).newValue
        || recent.userId.value_or(QString()) != author.userId)
        return std::nullopt;
    const QString printedItems = QStringLiteral("printedItems");
    PrintCounts counts;
    // A stored value that is absent or does not decode counts as no prints, so the merged entry
    // then holds this run's counts alone.
    if (const std::optional<QString> stored = recent.data.value(printedItems).newValue) {
        const auto read = decodePrintCounts(*stored);
        if (read.isRight())
            counts = read.right();
    }
    const auto added = decodePrintCounts(run.changes.value(printedItems).newValue.value_or(QString()));
    counts = addPrintCounts(counts, added.isRight() ? added.right() : PrintCounts());
    ChangeData data = recent.data;
    // `data` began as a copy of the recent entry's, so keys not set here keep their values. The
    // total is worked out from the summed counts, which keeps the two in step, and the label size
    // is that of the latest run.
    data.insert(printedItems, newValue(encodePrintCounts(counts)));
    data.insert(QStringLiteral("totalLabels"), newValue(QString::number(totalLabels(counts))));
    data.insert(QStringLiteral("labelSize"), run.changes.value(QStringLiteral("labelSize")));
    return recent.copyWith({.data = data, .updatedAt = author.at});
}

} // namespace

qint64 queueMark(replivo::SqliteConnection &c, bool isLocalOnly)
{
    if (isLocalOnly)
        return 0;
    // An empty queue gives 0, so any row queued later lies past the mark. With 41 as the highest
    // id, the mark is 41 and the edit's first queued row gets a higher one.
    return c.execute(QStringLiteral("SELECT coalesce(max(id), 0) FROM ps_crud")).at(0).at(0).toLongLong();
}

void writeOn(replivo::SqliteConnection &c, const EditHistory &history, const QString &organizationId, bool isLocalOnly, qint64 mark)
{
    if (history.isEmpty())
        return;
    const EditAuthor &author = history.author;
    // The window is counted back from the edit's own time, not from the moment of writing. A merge
    // sets only updatedAt, so repeated merges do not prolong the time an entry stays open.
    const foundation::DateTime since = author.at.addSeconds(-kMergeWindowSeconds);
    // The entry each note went into, with the note's own changes.
    QList<changelog_edits::Edit> edits;
    QList<ChangelogsCompanion> created;
    for (const EditHistory::Note &note : history.notes) {
        std::optional<Changelog> merged;
        if (note.merges) {
            if (const std::optional<Changelog> recent = recentEntry(c, organizationId, note.elementId, note.elementType, since)) {
                // Print runs add up, other changes are merged key by key through mergeChanges.
                // Where the user differs or the merge would amount to a reversion, `merged` stays
                // empty and the note gets its own entry.
                if (note.modificationType == ChangelogModificationType::printing)
                    merged = mergedRun(*recent, note, author);
                else if (recent->userId.value_or(QString()) == author.userId && !wouldMergeCauseReversion(recent->data, note.changes))
                    merged = recent->copyWith({.data = mergeChanges(recent->data, note.changes), .updatedAt = author.at});
            }
        }
        QString id;
        if (merged) {
            id = merged->id;
            // The organisation is both written into the row and required by the condition, so the
            // update cannot reach another organisation's entry.
            AppDatabase::updateOn(c, changelogToCompanion(merged->copyWith({.organizationId = organizationId})),
                                  QStringLiteral("id = ? AND organizationId = ?"), {id, organizationId});
        } else {
            id = foundation::Ids::uuidV4();
            const Changelog entry{.id = id,
                                  .data = note.changes,
                                  .elementType = note.elementType,
                                  .elementId = note.elementId,
                                  .type = ChangelogType::data,
                                  .modificationType = note.modificationType,
                                  .userId = author.userId,
                                  .userName = author.userName,
                                  .organizationId = organizationId,
                                  .createdAt = author.at,
                                  .updatedAt = author.at};
            created.append(changelogToCompanion(entry));
        }
        edits.append({id, note.changes, changelog_edits::elementsOf(note.elementId, note.modificationType, note.changes)});
    }
    // The notes of one edit are of distinct elements: none merges into another's entry.
    AppDatabase::insertAllOn(c, created);
    if (isLocalOnly)
        return;
    // The lowest id past the mark is the first row queued since the edit began, and its tx_id
    // names the transaction. With no such row nothing was queued, and no link is recorded.
    const replivo::ResultSet queued = c.execute(QStringLiteral("SELECT tx_id FROM ps_crud WHERE id > ? ORDER BY id LIMIT 1"), {mark});
    if (!queued.isEmpty())
        changelog_edits::record(c, queued.first().at(0).toLongLong(), edits);
}

} // namespace tovrik::edit_history
