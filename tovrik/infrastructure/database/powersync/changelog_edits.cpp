#include "tovrik/infrastructure/database/powersync/changelog_edits.h"

#include "tovrik/domain/changelog/changelog_merge.h"

#include "replivo/database/sqlite_connection.h"

#include "foundation/ordered_json.h"

#include <QHash>
#include <QMap>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace tovrik::changelog_edits {

namespace {

// A refused edit waits this long for its entry; the tracker writes it moments after the edit.
constexpr qint64 kRefusedSeconds = 120;
// An entry takes no more edits once its merge window (300 s) has passed; its edits are forgotten
// a while after that, once nothing of it is queued.
constexpr qint64 kSettledSeconds = 900;

// The element each queued change of an item, a label or a tag link wrote, with its transaction.
const QString kQueuedElements = QStringLiteral(
    "SELECT p.tx_id, CASE json_extract(p.data, '$.type') WHEN 'items_labels' THEN coalesce(json_extract(p.data, '$.data.itemId'),"
    " (SELECT l.itemId FROM items_labels l WHERE l.id = json_extract(p.data, '$.id'))) ELSE json_extract(p.data, '$.id') END"
    " FROM ps_crud p WHERE json_extract(p.data, '$.type') IN ('items', 'labels', 'items_labels')");

QString encodeElements(const QStringList &ids)
{
    foundation::OrderedJson json = foundation::OrderedJson::array();
    for (const QString &id : ids)
        json.push_back(id.toStdString());
    return foundation::toCompactString(json);
}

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

using Pairs = std::set<std::pair<qint64, QString>>;

// The database's clock, which both the history's writes and the undo read.
qint64 secondsNow(replivo::SqliteConnection &c)
{
    return c.execute(QStringLiteral("SELECT CAST(strftime('%s', 'now') AS INTEGER)")).at(0).at(0).toLongLong();
}

Pairs pairsOf(replivo::SqliteConnection &c, const QString &sql, const QVariantList &parameters = {})
{
    Pairs pairs;
    for (const replivo::Row &row : c.execute(sql, parameters)) {
        for (const QString &element : decodeElements(row.at(1).toString()))
            pairs.emplace(row.at(0).toLongLong(), element);
    }
    return pairs;
}

// A refused edit's elements whose late entry has come are no longer waited for.
void forgetRefused(replivo::SqliteConnection &c, qint64 transactionId, const QStringList &elementIds)
{
    for (const replivo::Row &row : c.execute(QStringLiteral("SELECT id, elements FROM changelog_edits WHERE changelog_id IS NULL AND tx_id = ?"),
                                             {transactionId})) {
        QStringList left = decodeElements(row.at(1).toString());
        for (const QString &element : elementIds)
            left.removeAll(element);
        if (left.isEmpty())
            c.execute(QStringLiteral("DELETE FROM changelog_edits WHERE id = ?"), {row.at(0)});
        else
            c.execute(QStringLiteral("UPDATE changelog_edits SET elements = ? WHERE id = ?"), {encodeElements(left), row.at(0)});
    }
}

// Forgets the edits of entries that can change no more: nothing of them is queued and their merge
// window is long over. Only while the queue is empty, which keeps this cheap.
void forgetSettled(replivo::SqliteConnection &c, qint64 now)
{
    if (!c.execute(QStringLiteral("SELECT 1 FROM ps_crud LIMIT 1")).isEmpty())
        return;
    c.execute(QStringLiteral("DELETE FROM changelog_edits WHERE changelog_id IS NULL AND recorded_at < ?"), {now - kRefusedSeconds});
    c.execute(QStringLiteral("DELETE FROM changelog_edits WHERE changelog_id IN (SELECT changelog_id FROM changelog_edits"
                             " WHERE changelog_id IS NOT NULL GROUP BY changelog_id HAVING max(recorded_at) < ?)"),
              {now - kSettledSeconds});
}

} // namespace

void createTable(replivo::SqliteConnection &c)
{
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
    const auto counts = decodePrintCounts(changes.value(QStringLiteral("printedItems")).newValue.value_or(QString()));
    return counts.isRight() ? counts.right().keys() : QStringList();
}

QSet<qsizetype> record(replivo::SqliteConnection &c, const QList<Edit> &edits)
{
    if (edits.isEmpty())
        return {};
    const qint64 now = secondsNow(c);
    forgetSettled(c, now);
    QHash<QString, std::set<qint64>> queued;
    for (const replivo::Row &row : c.execute(kQueuedElements)) {
        if (!row.at(1).isNull())
            queued[row.at(1).toString()].insert(row.at(0).toLongLong());
    }
    Pairs held = pairsOf(c, QStringLiteral("SELECT tx_id, elements FROM changelog_edits WHERE changelog_id IS NOT NULL AND tx_id IS NOT NULL"));
    Pairs refused = pairsOf(c, QStringLiteral("SELECT tx_id, elements FROM changelog_edits WHERE changelog_id IS NULL AND recorded_at >= ?"),
                            {now - kRefusedSeconds});

    // The transaction that wrote the most of the edit's elements among `candidates` (transaction to
    // its elements), the oldest among those.
    const auto likeliest = [](const QHash<qint64, QStringList> &candidates) -> std::optional<qint64> {
        std::optional<qint64> chosen;
        qsizetype most = 0;
        for (auto it = candidates.cbegin(); it != candidates.cend(); ++it) {
            const qsizetype covered = it.value().size();
            if (covered > most || (covered == most && chosen && it.key() < *chosen)) {
                most = covered;
                chosen = it.key();
            }
        }
        return chosen;
    };
    QSet<qsizetype> refusedEdits;
    for (qsizetype at = 0; at < edits.size(); ++at) {
        const Edit &edit = edits[at];
        QHash<qint64, QStringList> queuedFor;
        QHash<qint64, QStringList> refusedFor;
        for (const QString &element : edit.elementIds) {
            for (const qint64 tx : queued.value(element)) {
                if (!held.count({tx, element}))
                    queuedFor[tx].append(element);
            }
            for (const auto &[tx, id] : refused) {
                if (id == element)
                    refusedFor[tx].append(element);
            }
        }
        // An edit still queued is the likelier: a refused edit whose entry never comes (it was not
        // tracked) must not take the entry of a later one.
        const std::optional<qint64> chosen = likeliest(queuedFor);
        if (!chosen) {
            if (const std::optional<qint64> undone = likeliest(refusedFor)) {
                refusedEdits.insert(at);
                for (const QString &element : refusedFor.value(*undone))
                    refused.erase({*undone, element});
                forgetRefused(c, *undone, refusedFor.value(*undone));
                continue;
            }
        }
        for (const QString &element : edit.elementIds) {
            if (chosen && queued.value(element).count(*chosen))
                held.emplace(*chosen, element);
        }
        c.execute(QStringLiteral("INSERT INTO changelog_edits(changelog_id, tx_id, elements, changes, recorded_at) VALUES (?, ?, ?, ?, ?)"),
                  {edit.changelogId, chosen ? QVariant(*chosen) : QVariant(), encodeElements(edit.elementIds), encodeChangeData(edit.changes), now});
    }
    return refusedEdits;
}

QList<Holder> holdersOf(replivo::SqliteConnection &c, qint64 transactionId)
{
    QList<Holder> holders;
    const replivo::ResultSet ids = c.execute(
        QStringLiteral("SELECT changelog_id FROM changelog_edits WHERE tx_id = ? AND changelog_id IS NOT NULL GROUP BY changelog_id ORDER BY min(id)"), {transactionId});
    for (const replivo::Row &id : ids) {
        Holder holder{id.at(0).toString(), {}, {}};
        for (const replivo::Row &row :
             c.execute(QStringLiteral("SELECT tx_id, changes FROM changelog_edits WHERE changelog_id = ? ORDER BY id"), {holder.changelogId})) {
            const auto changes = decodeChangeData(row.at(1).toString());
            holder.changes.append(changes.isRight() ? changes.right() : ChangeData());
            holder.kept.append(row.at(0).isNull() || row.at(0).toLongLong() != transactionId);
        }
        holders.append(holder);
    }
    return holders;
}

void forgetTransaction(replivo::SqliteConnection &c, qint64 transactionId, const QStringList &elementIds)
{
    const Pairs held = pairsOf(c, QStringLiteral("SELECT tx_id, elements FROM changelog_edits WHERE tx_id = ? AND changelog_id IS NOT NULL"),
                               {transactionId});
    QStringList unheld;
    for (const QString &element : elementIds) {
        if (!held.count({transactionId, element}))
            unheld.append(element);
    }
    c.execute(QStringLiteral("DELETE FROM changelog_edits WHERE tx_id = ?"), {transactionId});
    if (!unheld.isEmpty()) {
        c.execute(QStringLiteral("INSERT INTO changelog_edits(changelog_id, tx_id, elements, changes, recorded_at) VALUES (NULL, ?, ?, NULL, ?)"),
                  {transactionId, encodeElements(unheld), secondsNow(c)});
    }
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
        if (field != QLatin1String("tags") || after == before)
            left.remove(field);
        else
            left.insert(field, ChangeValue{change.oldValue, ids.join(u',')});
        if (left.isEmpty())
            c.execute(QStringLiteral("DELETE FROM changelog_edits WHERE id = ?"), {row.at(0)});
        else
            c.execute(QStringLiteral("UPDATE changelog_edits SET changes = ? WHERE id = ?"), {encodeChangeData(left), row.at(0)});
        if (!changed.contains(row.at(1).toString()))
            changed.append(row.at(1).toString());
    }
    QList<Holder> holders;
    for (const QString &id : changed) {
        Holder holder{id, {}, {}};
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
