#include "tovrik/infrastructure/database/powersync/refused_transaction.h"

#include "tovrik/infrastructure/database/powersync/user_edits.h"

#include "replivo/database/crud_transaction.h"
#include "replivo/database/power_sync_database.h"
#include "replivo/database/sqlite_connection.h"

#include "foundation/ordered_json.h"

#include <QHash>
#include <QSet>

namespace tovrik {

namespace {

const QString kHistory = QStringLiteral("changelog");

// The history entries queued after a client id, oldest first, with the element each records (a
// merged entry's patch names none: its row does).
const QString kLaterHistory = QStringLiteral(
    "SELECT json_extract(p.data, '$.id'), coalesce(json_extract(p.data, '$.data.elementId'), c.elementId)"
    " FROM ps_crud p LEFT JOIN changelog c ON c.id = json_extract(p.data, '$.id')"
    " WHERE p.id > ? AND json_extract(p.data, '$.type') = 'changelog' ORDER BY p.id");

std::optional<QString> textOf(const replivo::ResultSet &rows)
{
    if (rows.isEmpty() || rows.first().at(0).isNull())
        return std::nullopt;
    return rows.first().at(0).toString();
}

QString elementOfHistory(replivo::SqliteConnection &c, const replivo::CrudEntry &entry)
{
    if (entry.data) {
        const auto found = entry.data->find("elementId");
        if (found != entry.data->end() && found->is_string())
            return QString::fromStdString(found->get<std::string>());
    }
    return textOf(c.execute(QStringLiteral("SELECT elementId FROM changelog WHERE id = ?"), {entry.id})).value_or(QString());
}

// The name an item or label has now, else the one its history entry recorded.
std::optional<QString> nameOf(replivo::SqliteConnection &c, const UserEdit &edit, const std::optional<QString> &history)
{
    const bool item = edit.table == QLatin1String("items");
    if (!item && edit.table != QLatin1String("labels"))
        return std::nullopt;
    // The table is one of the two constants above.
    std::optional<QString> name = textOf(c.execute(QStringLiteral("SELECT name FROM %1 WHERE id = ?").arg(item ? QLatin1String("items") : QLatin1String("labels")), {edit.id}));
    if (!name && history) {
        name = textOf(c.execute(QStringLiteral("SELECT coalesce(json_extract(data, '$.name.oldValue'), json_extract(data, '$.name.newValue'))"
                                               " FROM changelog WHERE id = ?"),
                                {*history}));
    }
    if (name && name->isEmpty())
        return std::nullopt;
    return name;
}

UndoneTransaction undo(replivo::SqliteConnection &c, const QList<replivo::CrudEntry> &entries, const QString &reason)
{
    const qint64 last = entries.last().clientId;
    const QList<UserEdit> edits = userEditsOf(entries, [&c](const QString &linkId) {
        return textOf(c.execute(QStringLiteral("SELECT itemId FROM items_labels WHERE id = ?"), {linkId}));
    });

    // Each edit's history entry: written with the transaction, or the first of its element queued
    // after it (the tracker records an edit once its write is done).
    QHash<QString, QString> historyOf;
    for (const replivo::CrudEntry &entry : entries) {
        if (entry.table == kHistory)
            historyOf.insert(elementOfHistory(c, entry), entry.id);
    }
    QHash<QString, QString> laterHistoryOf;
    for (const replivo::Row &row : c.execute(kLaterHistory, {last})) {
        const QString element = row.at(1).toString();
        if (!element.isEmpty() && !laterHistoryOf.contains(element))
            laterHistoryOf.insert(element, row.at(0).toString());
    }
    QStringList laterHistory;
    for (const UserEdit &edit : edits) {
        if (!historyOf.contains(edit.id) && laterHistoryOf.contains(edit.id)) {
            historyOf.insert(edit.id, laterHistoryOf.value(edit.id));
            if (!laterHistory.contains(laterHistoryOf.value(edit.id)))
                laterHistory.append(laterHistoryOf.value(edit.id));
        }
    }

    UndoneTransaction undone;
    undone.refused.reason = reason;
    undone.refused.changes = edits.size();
    for (const UserEdit &edit : edits) {
        const auto history = historyOf.constFind(edit.id);
        if (const std::optional<QString> name = nameOf(c, edit, history == historyOf.constEnd() ? std::nullopt : std::optional(*history)))
            undone.refused.names.append(*name);
    }

    c.execute(QStringLiteral("DELETE FROM ps_crud WHERE id <= ?"), {last});
    for (const QString &id : laterHistory)
        c.execute(QStringLiteral("DELETE FROM ps_crud WHERE json_extract(data, '$.type') = 'changelog' AND json_extract(data, '$.id') = ?"), {id});

    foundation::OrderedJson rows = foundation::OrderedJson::array();
    QSet<QString> listed;
    const auto list = [&](const QString &table, const QString &id) {
        if (listed.contains(table + u'/' + id))
            return;
        listed.insert(table + u'/' + id);
        rows.push_back({{"type", table.toStdString()}, {"id", id.toStdString()}});
    };
    for (const replivo::CrudEntry &entry : entries)
        list(entry.table, entry.id);
    for (const QString &id : laterHistory)
        list(kHistory, id);
    c.execute(QStringLiteral("SELECT powersync_restore_rows(?)"), {QString::fromStdString(rows.dump())});
    undone.rows = qsizetype(rows.size());
    undone.historyEntries = historyOf.size();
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
