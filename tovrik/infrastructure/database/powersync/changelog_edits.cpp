/*
 * Keeps the table changelog_edits, where each row ties one edit to its history entry, to the
 * queued transaction that wrote it, and to its elements and changes, stored as text. Rows come in
 * through record, which clears out settled ones first. When edits are given up, holdersOf reports
 * the entries concerned and has to run before forget, which deletes the rows it reads.
 * withoutReference instead rewrites the rows to take a single id out of them. Row ids stand for
 * the order of the edits.
 */
#include "tovrik/infrastructure/database/powersync/changelog_edits.h"

#include "tovrik/domain/changelog/changelog_merge.h"

#include "replivo/database/sqlite_connection.h"

#include "foundation/ordered_json.h"

#include <algorithm>

namespace tovrik::changelog_edits {

namespace {

// An entry takes no more edits once its merge window (300 s) has passed; its edits are forgotten
// a while after that, once nothing of it is queued.
constexpr qint64 kSettledSeconds = 900;

// An empty list becomes an empty JSON array, so the NOT NULL column elements still gets a value.
QString encodeElements(const QStringList &ids)
{
    foundation::OrderedJson json = foundation::OrderedJson::array();
    for (const QString &id : ids)
        json.push_back(id.toStdString());
    return foundation::toCompactString(json);
}

// Text that is no JSON array gives an empty list, and members that are no strings are skipped;
// such a row can then be judged by its transaction id alone.
QStringList decodeElements(const QString &text)
{
    QStringList ids;
    const auto json = foundation::parseJson(text.toUtf8());
    if (json.isLeft() || !json.right().is_array())
        return ids;
    for (const auto &id : json.right()) {
        if (id.is_string())
            ids.append(QString::fromStdString(id.get<std::string>()));
    }
    return ids;
}

// The database's clock, which both the history's writes and the undo read.
qint64 secondsNow(replivo::SqliteConnection &c)
{
    // strftime answers text; the cast makes it a number that can be compared with recorded_at.
    return c.execute(QStringLiteral("SELECT CAST(strftime('%s', 'now') AS INTEGER)")).at(0).at(0).toLongLong();
}

// Forgets the edits of entries that can change no more: nothing of them is queued and their merge
// window is long over. Only while the queue holds nothing but `transaction`, which keeps this cheap.
void forgetSettled(replivo::SqliteConnection &c, qint64 now, qint64 transaction)
{
    // IS NOT also holds for a queued row whose tx_id is NULL; with <> the comparison would be NULL
    // and that row would go unnoticed.
    if (!c.execute(QStringLiteral("SELECT 1 FROM ps_crud WHERE tx_id IS NOT ? LIMIT 1"), {transaction}).isEmpty())
        return;
    // The IN of the next statement matches no NULL, so rows without an entry need a statement of
    // their own.
    c.execute(QStringLiteral("DELETE FROM changelog_edits WHERE changelog_id IS NULL"));
    // The newest edit decides for the whole entry: at now = 10000 the bound is 9100, so an entry
    // with edits at 8900 and 9200 keeps both, as its later edits may still need the earlier one
    // for the undo.
    c.execute(QStringLiteral("DELETE FROM changelog_edits WHERE changelog_id IN (SELECT changelog_id FROM changelog_edits"
                             " GROUP BY changelog_id HAVING max(recorded_at) < ?)"),
              {now - kSettledSeconds});
}

// The ids of the recorded edits given up.
QList<qint64> givenUpIds(replivo::SqliteConnection &c, const GivenUp &givenUp)
{
    QList<qint64> ids;
    for (const replivo::Row &row : c.execute(QStringLiteral("SELECT id, tx_id, elements FROM changelog_edits WHERE tx_id IS NOT NULL AND changelog_id IS NOT NULL"))) {
        if (givenUp(row.at(1).toLongLong(), decodeElements(row.at(2).toString())))
            ids.append(row.at(0).toLongLong());
    }
    return ids;
}

} // namespace

void createTable(replivo::SqliteConnection &c)
{
    // AUTOINCREMENT never hands out an id again, even after deletes, so ORDER BY id remains the
    // order of recording.
    c.executeScript(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS changelog_edits(id INTEGER PRIMARY KEY AUTOINCREMENT, changelog_id TEXT, tx_id INTEGER,"
        " elements TEXT NOT NULL, changes TEXT, recorded_at INTEGER NOT NULL);"
        "CREATE INDEX IF NOT EXISTS changelog_edits_entry ON changelog_edits(changelog_id);"
        "CREATE INDEX IF NOT EXISTS changelog_edits_transaction ON changelog_edits(tx_id);"));
}

QStringList elementsOf(const QString &elementId, ChangelogModificationType modificationType, const ChangeData &changes)
{
    if (!elementId.isEmpty() || modificationType != ChangelogModificationType::printing)
        return elementId.isEmpty() ? QStringList() : QStringList{elementId};
    // A printing run without an element of its own names its items as the keys of the printed
    // counts; counts that do not decode give no elements.
    const auto counts = decodePrintCounts(changes.value(QStringLiteral("printedItems")).newValue.value_or(QString()));
    return counts.isRight() ? counts.right().keys() : QStringList();
}

void record(replivo::SqliteConnection &c, qint64 transactionId, const QList<Edit> &edits)
{
    if (edits.isEmpty())
        return;
    const qint64 now = secondsNow(c);
    // Comes before the inserts, so an entry whose old edits are dropped here still gets its new
    // one.
    forgetSettled(c, now, transactionId);
    for (const Edit &edit : edits) {
        c.execute(QStringLiteral("INSERT INTO changelog_edits(changelog_id, tx_id, elements, changes, recorded_at) VALUES (?, ?, ?, ?, ?)"),
                  {edit.changelogId, transactionId, encodeElements(edit.elementIds), encodeChangeData(edit.changes), now});
    }
}

QList<Holder> holdersOf(replivo::SqliteConnection &c, const GivenUp &givenUp)
{
    const QList<qint64> gone = givenUpIds(c, givenUp);
    QList<Holder> holders;
    if (gone.isEmpty())
        return holders;
    QStringList entries;
    for (const qint64 id : gone) {
        const replivo::ResultSet rows = c.execute(QStringLiteral("SELECT changelog_id FROM changelog_edits WHERE id = ?"), {id});
        if (!rows.isEmpty() && !entries.contains(rows.first().at(0).toString()))
            entries.append(rows.first().at(0).toString());
    }
    // Reads all edits of each entry, not just those given up: with edits 4, 7 and 9 of which 7 is
    // given up, kept becomes true, false, true.
    for (const QString &entry : entries) {
        Holder holder{entry, {}, {}};
        for (const replivo::Row &row : c.execute(QStringLiteral("SELECT id, changes FROM changelog_edits WHERE changelog_id = ? ORDER BY id"), {entry})) {
            const auto changes = decodeChangeData(row.at(1).toString());
            // Changes that do not decode count as empty instead of being skipped, which keeps
            // changes and kept the same length.
            holder.changes.append(changes.isRight() ? changes.right() : ChangeData());
            holder.kept.append(!gone.contains(row.at(0).toLongLong()));
        }
        holders.append(holder);
    }
    return holders;
}

void forget(replivo::SqliteConnection &c, const GivenUp &givenUp)
{
    // The callback is asked afresh here, so it must give the same answers as it gave to holdersOf,
    // or other rows go than those reported.
    for (const qint64 id : givenUpIds(c, givenUp))
        c.execute(QStringLiteral("DELETE FROM changelog_edits WHERE id = ?"), {id});
}

void forgetEntry(replivo::SqliteConnection &c, const QString &changelogId)
{
    c.execute(QStringLiteral("DELETE FROM changelog_edits WHERE changelog_id = ?"), {changelogId});
}

QList<Holder> withoutReference(replivo::SqliteConnection &c, const QString &elementId, const QString &field, const QString &value)
{
    // A list field ("tags") holds the ids joined by commas: the id leaves the list.
    const auto idsOf = [](const std::optional<QString> &text) { return text ? text->split(u',', Qt::SkipEmptyParts) : QStringList(); };
    QStringList changed;
    // The join reaches only edits whose entry is still in changelog, since the element is known
    // from there.
    const replivo::ResultSet rows = c.execute(
        QStringLiteral("SELECT e.id, e.changelog_id, e.changes FROM changelog_edits e JOIN changelog h ON h.id = e.changelog_id WHERE h.elementId = ?"),
        {elementId});
    for (const replivo::Row &row : rows) {
        auto changes = decodeChangeData(row.at(2).toString());
        if (changes.isLeft() || !changes.right().contains(field))
            continue;
        ChangeData left = changes.right();
        const ChangeValue change = left.value(field);
        QStringList ids = field == QLatin1String("tags") ? idsOf(change.newValue) : QStringList(change.newValue.value_or(QString()));
        if (!ids.contains(value))
            continue;
        ids.removeAll(value);
        QStringList before = idsOf(change.oldValue);
        std::sort(before.begin(), before.end());
        QStringList after = ids;
        std::sort(after.begin(), after.end());
        // A single-valued field goes entirely. A list goes only if it is back at its old ids in
        // whatever order: with old "a,b" and new "b,x,a", removing x leaves the same two ids; with
        // new "a,x" the field stays, now set to "a".
        if (field != QLatin1String("tags") || after == before)
            left.remove(field);
        else
            left.insert(field, ChangeValue{change.oldValue, ids.join(u',')});
        if (left.isEmpty())
            c.execute(QStringLiteral("DELETE FROM changelog_edits WHERE id = ?"), {row.at(0)});
        else
            c.execute(QStringLiteral("UPDATE changelog_edits SET changes = ? WHERE id = ?"), {encodeChangeData(left), row.at(0)});
        // Also noted when the row was deleted, so an entry left without edits is still answered,
        // with empty lists.
        if (!changed.contains(row.at(1).toString()))
            changed.append(row.at(1).toString());
    }
    QList<Holder> holders;
    for (const QString &id : changed) {
        Holder holder{id, {}, {}};
        // Read again only after all rows are rewritten, so each holder shows the final state; what
        // is left in the table stands, hence kept is true throughout.
        for (const replivo::Row &row : c.execute(QStringLiteral("SELECT changes FROM changelog_edits WHERE changelog_id = ? ORDER BY id"), {id})) {
            const auto changes = decodeChangeData(row.at(0).toString());
            holder.changes.append(changes.isRight() ? changes.right() : ChangeData());
            holder.kept.append(true);
        }
        holders.append(holder);
    }
    return holders;
}

} // namespace tovrik::changelog_edits
