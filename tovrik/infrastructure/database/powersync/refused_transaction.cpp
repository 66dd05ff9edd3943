#include "tovrik/infrastructure/database/powersync/refused_transaction.h"

#include "tovrik/infrastructure/database/powersync/changelog_edits.h"
#include "tovrik/infrastructure/database/powersync/user_edits.h"

#include "tovrik/domain/changelog/changelog_merge.h"

#include "replivo/database/crud_transaction.h"
#include "replivo/database/power_sync_database.h"
#include "replivo/database/sqlite_connection.h"

#include "foundation/ordered_json.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

namespace tovrik {

namespace {

const QString kItems = QStringLiteral("items");
const QString kLabels = QStringLiteral("labels");
const QString kLinks = QStringLiteral("items_labels");
const QString kHistory = QStringLiteral("changelog");

using Row = std::pair<QString, QString>; // table, id

std::optional<QString> textOf(const replivo::ResultSet &rows)
{
    if (rows.isEmpty() || rows.first().at(0).isNull())
        return std::nullopt;
    return rows.first().at(0).toString();
}

bool isNamed(const QString &table) { return table == kItems || table == kLabels; }

// The name an item or label has now. The table is one of the two constants above.
std::optional<QString> nameNow(replivo::SqliteConnection &c, const UserEdit &edit)
{
    if (!isNamed(edit.table))
        return std::nullopt;
    const std::optional<QString> name =
        textOf(c.execute(QStringLiteral("SELECT name FROM %1 WHERE id = ?").arg(edit.table == kItems ? kItems : kLabels), {edit.id}));
    return name && !name->isEmpty() ? name : std::nullopt;
}

// The name the element's newest history entry recorded, for one that has none now.
std::optional<QString> nameInHistory(replivo::SqliteConnection &c, const UserEdit &edit)
{
    return textOf(c.execute(QStringLiteral("SELECT coalesce(json_extract(data, '$.name.oldValue'), json_extract(data, '$.name.newValue'))"
                                           " FROM changelog WHERE elementId = ? ORDER BY createdAt DESC LIMIT 1"),
                            {edit.id}));
}

void dropQueued(replivo::SqliteConnection &c, const QString &table, const QString &id)
{
    c.execute(QStringLiteral("DELETE FROM ps_crud WHERE json_extract(data, '$.type') = ? AND json_extract(data, '$.id') = ?"), {table, id});
}

// Queues `op` of the whole local row of a synced table (one of our constants).
void queueRow(replivo::SqliteConnection &c, const QString &op, const QString &table, const QString &id)
{
    c.execute(QStringLiteral("INSERT INTO powersync_crud(op, id, type, data) SELECT ?, id, ?, data FROM ps_data__%1 WHERE id = ?").arg(table),
              {op, table, id});
}

// An entry that holds accepted edits too keeps those alone, and goes up so: whole when the
// organisation does not have it yet, else as a patch of the whole row.
void rewriteEntry(replivo::SqliteConnection &c, const changelog_edits::Holder &holder)
{
    const replivo::ResultSet rows = c.execute(QStringLiteral("SELECT modificationType FROM changelog WHERE id = ?"), {holder.changelogId});
    if (rows.isEmpty())
        return;
    const bool printing = rows.first().at(0).toString() == QLatin1String("printing");
    const QString data = encodeChangeData(rebuildChangeData(holder.changes, holder.kept, printing));
    // Whole when the organisation has not had the entry yet: its creation is still queued, or was
    // in the refused transaction itself and never reached the sync service.
    const bool queuedWhole =
        !c.execute(QStringLiteral("SELECT 1 FROM ps_crud WHERE json_extract(data, '$.type') = 'changelog' AND json_extract(data, '$.id') = ?"
                                  " AND json_extract(data, '$.op') = 'PUT'"),
                   {holder.changelogId})
             .isEmpty()
        || c.execute(QStringLiteral("SELECT 1 FROM ps_oplog WHERE row_type = 'changelog' AND row_id = ? LIMIT 1"), {holder.changelogId}).isEmpty();
    dropQueued(c, kHistory, holder.changelogId);
    c.execute(QStringLiteral("UPDATE ps_data__changelog SET data = json_set(data, '$.data', ?) WHERE id = ?"), {data, holder.changelogId});
    queueRow(c, queuedWhole ? QStringLiteral("PUT") : QStringLiteral("PATCH"), kHistory, holder.changelogId);
}

// What the sync extension reports of a restore.
// The history entries holding the given-up edits give them up. An entry left holding nothing goes
// with its queued upload (answered among `gone`); the others are answered to be rewritten from
// what they keep.
struct GivenUpHistory {
    QList<Row> gone;
    QList<changelog_edits::Holder> toRewrite;
};

GivenUpHistory giveUp(replivo::SqliteConnection &c, const changelog_edits::GivenUp &givenUp)
{
    GivenUpHistory out;
    const QList<changelog_edits::Holder> holders = changelog_edits::holdersOf(c, givenUp);
    changelog_edits::forget(c, givenUp);
    for (const changelog_edits::Holder &holder : holders) {
        if (std::none_of(holder.kept.cbegin(), holder.kept.cend(), [](bool kept) { return kept; })) {
            changelog_edits::forgetEntry(c, holder.changelogId);
            dropQueued(c, kHistory, holder.changelogId);
            out.gone.append({kHistory, holder.changelogId});
        } else {
            out.toRewrite.append(holder);
        }
    }
    return out;
}

struct Restored {
    QList<Row> waiting;
    QList<Row> removed;
};

Restored restore(replivo::SqliteConnection &c, const QList<Row> &rows)
{
    foundation::OrderedJson list = foundation::OrderedJson::array();
    for (const auto &[table, id] : rows)
        list.push_back({{"type", table.toStdString()}, {"id", id.toStdString()}});
    const QString answer = c.execute(QStringLiteral("SELECT powersync_restore_rows(?)"), {foundation::toCompactString(list)}).at(0).at(0).toString();
    Restored restored;
    const auto report = foundation::parseJson(answer.toUtf8());
    if (report.isLeft())
        return restored;
    const auto rowsOf = [&report](const char *key) {
        QList<Row> found;
        for (const auto &row : report.right().value(key, foundation::OrderedJson::array()))
            found.append({QString::fromStdString(row.value("type", "")), QString::fromStdString(row.value("id", ""))});
        return found;
    };
    restored.waiting = rowsOf("waiting");
    restored.removed = rowsOf("removed");
    return restored;
}

// A reference to a label the organisation never had: the column of a table that holds it.
struct Reference {
    QString table;
    QString column;
};
const QList<Reference> kLabelReferences{{kLabels, QStringLiteral("parentId")},
                                        {kItems, QStringLiteral("locationId")},
                                        {kItems, QStringLiteral("typeId")}};

// Rows that refer to `id` in `reference`'s column, locally or in a queued change.
QStringList referring(replivo::SqliteConnection &c, const Reference &reference, const QString &id)
{
    QStringList ids;
    // The names are our constants.
    for (const replivo::Row &row : c.execute(QStringLiteral("SELECT id FROM %1 WHERE %2 = ?").arg(reference.table, reference.column), {id}))
        ids.append(row.at(0).toString());
    for (const replivo::Row &row :
         c.execute(QStringLiteral("SELECT DISTINCT json_extract(data, '$.id') FROM ps_crud WHERE json_extract(data, '$.type') = ?"
                                  " AND json_extract(data, '$.data.%1') = ?")
                       .arg(reference.column),
                   {reference.table, id})) {
        if (!ids.contains(row.at(0).toString()))
            ids.append(row.at(0).toString());
    }
    return ids;
}

// History entries of edits that lost a reference give it up too: an entry left with nothing goes
// (into `gone`, to be restored), another is rewritten.
void forgetReferenceInHistory(replivo::SqliteConnection &c, const QString &row, const QString &field, const QString &id, QList<Row> &gone)
{
    for (const changelog_edits::Holder &holder : changelog_edits::withoutReference(c, row, field, id)) {
        if (holder.changes.isEmpty()) {
            dropQueued(c, kHistory, holder.changelogId);
            gone.append({kHistory, holder.changelogId});
        } else {
            rewriteEntry(c, holder);
        }
    }
}

// Takes the removed label `id` out of every row, queued change and history entry that names it: a
// parent, location or type returns to what the organisation holds for the row, or none; a tag link
// goes. Answers the edits changed so; history entries left with nothing go into `historyGone`.
QList<UserEdit> forgetLabel(replivo::SqliteConnection &c, const QString &id, QList<Row> &historyGone)
{
    QList<UserEdit> changed;
    for (const Reference &reference : kLabelReferences) {
        const QString path = QStringLiteral("$.") + reference.column;
        for (const QString &row : referring(c, reference, id)) {
            std::optional<QString> kept = textOf(c.execute(
                QStringLiteral("SELECT json_extract(data, ?) FROM ps_oplog WHERE row_type = ? AND row_id = ? ORDER BY op_id DESC LIMIT 1"),
                {path, reference.table, row}));
            if (kept == id)
                kept.reset();
            const QVariant value = kept ? QVariant(*kept) : QVariant();
            c.execute(QStringLiteral("UPDATE ps_data__%1 SET data = json_set(data, ?, ?) WHERE id = ? AND json_extract(data, ?) = ?").arg(reference.table),
                      {path, value, row, path, id});
            c.execute(QStringLiteral("UPDATE ps_crud SET data = json_set(data, ?, ?) WHERE json_extract(data, '$.type') = ?"
                                     " AND json_extract(data, '$.id') = ? AND json_extract(data, ?) = ?"),
                      {QStringLiteral("$.data.") + reference.column, value, reference.table, row, QStringLiteral("$.data.") + reference.column, id});
            forgetReferenceInHistory(c, row, reference.column, id, historyGone);
            changed.append(UserEdit{reference.table, row});
        }
    }
    for (const QString &link : referring(c, {kLinks, QStringLiteral("labelId")}, id)) {
        const std::optional<QString> item = textOf(c.execute(
            QStringLiteral("SELECT coalesce((SELECT itemId FROM items_labels WHERE id = ?1), (SELECT json_extract(data, '$.data.itemId') FROM ps_crud"
                           " WHERE json_extract(data, '$.type') = 'items_labels' AND json_extract(data, '$.id') = ?1 LIMIT 1))"),
            {link}));
        c.execute(QStringLiteral("DELETE FROM ps_data__items_labels WHERE id = ?"), {link});
        dropQueued(c, kLinks, link);
        if (item) {
            forgetReferenceInHistory(c, *item, QStringLiteral("tags"), id, historyGone);
            changed.append(UserEdit{kItems, *item});
        }
    }
    return changed;
}

// A removed item's tag links go with it.
void forgetItem(replivo::SqliteConnection &c, const QString &id)
{
    for (const QString &link : referring(c, {kLinks, QStringLiteral("itemId")}, id)) {
        c.execute(QStringLiteral("DELETE FROM ps_data__items_labels WHERE id = ?"), {link});
        dropQueued(c, kLinks, link);
    }
}

// The columns every write of an item or a label stamps: who changed it and when.
const QStringList kStamps{QStringLiteral("lastModifiedByUserId"), QStringLiteral("updatedAt")};

// A later queued patch of a row a refused patch stamped holds no stamp that stayed as the refused
// one set it; once the refused patch is undone, the later patch carries that stamp itself.
void carryStamps(replivo::SqliteConnection &c, const QList<replivo::CrudEntry> &entries)
{
    for (const replivo::CrudEntry &entry : entries) {
        if (entry.op != replivo::UpdateType::patch || !isNamed(entry.table) || !entry.data)
            continue;
        for (const QString &stamp : kStamps) {
            const auto found = entry.data->find(stamp.toStdString());
            if (found == entry.data->end())
                continue;
            const QString path = QStringLiteral("$.data.") + stamp;
            // The next queued change of the row: a patch without the stamp takes it.
            const replivo::ResultSet later = c.execute(
                QStringLiteral("SELECT id, json_extract(data, '$.op'), json_type(data, ?) IS NOT NULL FROM ps_crud WHERE id > ?"
                               " AND json_extract(data, '$.type') = ? AND json_extract(data, '$.id') = ? ORDER BY id LIMIT 1"),
                {path, entries.last().clientId, entry.table, entry.id});
            if (later.isEmpty() || later.first().at(1).toString() != QLatin1String("PATCH") || later.first().at(2).toBool())
                continue;
            c.execute(QStringLiteral("UPDATE ps_crud SET data = json_set(data, ?, json(?)) WHERE id = ?"),
                      {path, QString::fromStdString(found->dump()), later.first().at(0)});
        }
    }
}

// Drops the queued changes of the removed row `id` of `table`, and of a removed item's tag links;
// each change dropped goes into `dropped` as its transaction and the element it wrote.
void dropLater(replivo::SqliteConnection &c, const QString &table, const QString &id, QSet<std::pair<qint64, QString>> &dropped)
{
    for (const replivo::Row &row : c.execute(
             QStringLiteral("SELECT tx_id FROM ps_crud WHERE json_extract(data, '$.type') = ? AND json_extract(data, '$.id') = ?"), {table, id}))
        dropped.insert({row.at(0).toLongLong(), id});
    if (table == kItems) {
        for (const replivo::Row &row : c.execute(QStringLiteral("SELECT tx_id FROM ps_crud WHERE json_extract(data, '$.type') = 'items_labels'"
                                                                " AND json_extract(data, '$.data.itemId') = ?"),
                                                 {id}))
            dropped.insert({row.at(0).toLongLong(), id});
    }
    dropQueued(c, table, id);
}

// The name the transaction's rename gave the element, if it renamed it.
QString refusedName(const QList<replivo::CrudEntry> &entries, const UserEdit &edit)
{
    QString name;
    for (const replivo::CrudEntry &entry : entries) {
        if (entry.op == replivo::UpdateType::patch && entry.table == edit.table && entry.id == edit.id && entry.data) {
            const auto found = entry.data->find("name");
            if (found != entry.data->end() && found->is_string())
                name = QString::fromStdString(found->get<std::string>());
        }
    }
    return name;
}

UndoneTransaction undo(replivo::SqliteConnection &c, const QList<replivo::CrudEntry> &entries, const QString &reason)
{
    // A file the typed layer never opened has no record of history edits yet.
    changelog_edits::createTable(c);
    const qint64 transaction = entries.first().transactionId;
    const QList<UserEdit> edits = userEditsOf(entries, [&c](const QString &linkId) {
        return textOf(c.execute(QStringLiteral("SELECT itemId FROM items_labels WHERE id = ?"), {linkId}));
    });
    // Names as they read before, for elements the undo removes.
    QHash<QString, QString> nameBefore;
    for (const UserEdit &edit : edits) {
        std::optional<QString> name = nameNow(c, edit);
        if (!name && isNamed(edit.table))
            name = nameInHistory(c, edit);
        if (name && !name->isEmpty())
            nameBefore.insert(edit.table + u'/' + edit.id, *name);
    }

    // A change queued later of a row this transaction changed, which its undo takes back, carries
    // the stamps its own edit set though they read as the refused change left them.
    carryStamps(c, entries);

    // The history entries holding the refused edits give them up; those holding nothing else go.
    const GivenUpHistory refusedHistory = giveUp(c, [transaction](qint64 tx, const QStringList &) { return tx == transaction; });
    QList<Row> rows = refusedHistory.gone;
    c.execute(QStringLiteral("DELETE FROM ps_crud WHERE id <= ?"), {entries.last().clientId});
    for (const changelog_edits::Holder &holder : refusedHistory.toRewrite)
        rewriteEntry(c, holder);

    for (const replivo::CrudEntry &entry : entries) {
        if (!rows.contains(Row{entry.table, entry.id}))
            rows.append({entry.table, entry.id});
    }
    const Restored restored = restore(c, rows);
    // A row the organisation never had is gone: its later queued changes go with it (they would
    // name a row that is not there), and so do the history parts that hold them.
    QSet<std::pair<qint64, QString>> dropped;
    for (const auto &[table, id] : restored.removed) {
        if (table == kItems || table == kLabels)
            dropLater(c, table, id, dropped);
    }
    QList<Row> historyGone;
    if (!dropped.isEmpty()) {
        const changelog_edits::GivenUp droppedEdit = [&dropped](qint64 tx, const QStringList &elements) {
            return !elements.isEmpty()
                   && std::all_of(elements.cbegin(), elements.cend(), [&](const QString &element) { return dropped.contains({tx, element}); });
        };
        const GivenUpHistory later = giveUp(c, droppedEdit);
        historyGone += later.gone;
        for (const changelog_edits::Holder &holder : later.toRewrite)
            rewriteEntry(c, holder);
    }
    QList<UserEdit> referringEdits;
    for (const auto &[table, id] : restored.removed) {
        if (table == kLabels)
            referringEdits += forgetLabel(c, id, historyGone);
        else if (table == kItems)
            forgetItem(c, id);
    }
    if (!historyGone.isEmpty())
        restore(c, historyGone);
    rows += historyGone;

    UndoneTransaction undone;
    undone.refused.reason = reason;
    // A history entry that waits is not what the user sees.
    undone.refused.waiting = std::any_of(restored.waiting.cbegin(), restored.waiting.cend(), [](const Row &row) { return row.first != kHistory; });
    QSet<QString> listed;
    const auto name = [&](const UserEdit &edit, const QString &renamedTo) {
        const QString key = edit.table + u'/' + edit.id;
        if (listed.contains(key))
            return;
        listed.insert(key);
        const std::optional<QString> now = nameNow(c, edit);
        undone.refused.edits.append(RefusedEdit{edit.table, edit.id, now.value_or(nameBefore.value(key)), now ? renamedTo : QString()});
    };
    for (const UserEdit &edit : edits)
        name(edit, refusedName(entries, edit));
    for (const UserEdit &edit : referringEdits)
        name(edit, QString());
    undone.rows = rows.size();
    undone.historyEntries = refusedHistory.gone.size() + refusedHistory.toRewrite.size();
    return undone;
}

} // namespace

QFuture<UndoneTransaction> undoRefusedTransaction(replivo::PowerSyncDatabase &database, const replivo::CrudTransaction &transaction,
                                                 const QString &reason)
{
    const QList<replivo::CrudEntry> entries = transaction.crud();
    return database.writeTransaction([entries, reason](replivo::SqliteConnection &c) { return undo(c, entries, reason); });
}

} // namespace tovrik
