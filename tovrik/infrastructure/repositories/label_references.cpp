/*
 * Checks that the label ids a write is about to store have rows in labels, and throws
 * MissingLabelsError naming those that have none. The item and label entry points bring their
 * entities into one shape, a row id with its references in column order, and hand it to one shared
 * check. That check looks up all referenced ids together and reads the stored rows only if some
 * are missing. All reads use the caller's connection, so they see what its transaction has written
 * so far.
 */
#include "tovrik/infrastructure/repositories/label_references.h"

#include "tovrik/infrastructure/database/bound_list.h"

#include "replivo/database/sqlite_connection.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace tovrik {

// The base class is initialised before the member, so labelIds is still intact when it is joined
// into the message and is moved from only afterwards.
MissingLabelsError::MissingLabelsError(QStringList labelIds)
    : std::runtime_error(QStringLiteral("No label row for %1").arg(labelIds.join(QStringLiteral(", "))).toStdString()),
      m_labelIds(std::move(labelIds))
{
}

namespace {

// The ids among `ids` that no label row has, each once; one look-up for them all.
QSet<QString> missingLabelsOf(replivo::SqliteConnection &connection, const QList<std::optional<QString>> &ids)
{
    // Starts with every id wanted, null references left out, and strikes off those the query
    // returns; what remains has no row.
    QSet<QString> wanted;
    for (const std::optional<QString> &id : ids)
        if (id)
            wanted.insert(*id);
    if (wanted.isEmpty())
        return {};
    const QStringList list(wanted.cbegin(), wanted.cend());
    for (const replivo::Row &row : connection.execute(QStringLiteral("SELECT id FROM labels WHERE ") + inBoundList(QStringLiteral("id")),
                                                      {boundList(list)}))
        wanted.remove(row.at(0).toString());
    return wanted;
}

void refuseMissingLabels(const QSet<QString> &missing)
{
    if (missing.isEmpty())
        return;
    QStringList ids(missing.cbegin(), missing.cend());
    // A QSet has no fixed iteration order; sorting gives the same message for the same ids.
    ids.sort();
    throw MissingLabelsError(ids);
}

bool namesMissingLabel(const QSet<QString> &missing, const std::optional<QString> &id) { return id && missing.contains(*id); }

// The references the rows of `table` with these ids hold now, by id: `columns` values in order.
QHash<QString, QList<std::optional<QString>>> storedLabelReferences(replivo::SqliteConnection &connection, const QString &table,
                                                               const QStringList &columns, const QStringList &ids)
{
    QHash<QString, QList<std::optional<QString>>> stored;
    // id is column 0, so the requested columns start at 1 in the loop below. Table and column
    // names are put into the text because SQL parameters can stand only for values.
    const QString sql = QStringLiteral("SELECT id, %1 FROM %2 WHERE %3").arg(columns.join(QStringLiteral(", ")), table, inBoundList(QStringLiteral("id")));
    for (const replivo::Row &row : connection.execute(sql, {boundList(ids)})) {
        QList<std::optional<QString>> values;
        for (qsizetype k = 1; k <= columns.size(); ++k)
            values.append(row.at(k).isNull() ? std::nullopt : std::optional<QString>(row.at(k).toString()));
        stored.insert(row.at(0).toString(), values);
    }
    return stored;
}

// Refuses the references in `wanted` (per row id, in `columns` order) that name a missing label
// and differ from what the row holds; `changed` false: every reference is new.
void requireLabelReferences(replivo::SqliteConnection &connection, const QString &table, const QStringList &columns,
             const QList<std::pair<QString, QList<std::optional<QString>>>> &wanted, bool changed)
{
    QList<std::optional<QString>> all;
    for (const auto &row : wanted)
        all.append(row.second);
    const QSet<QString> missing = missingLabelsOf(connection, all);
    // When every reference has its row, the check ends here after at most one query.
    if (missing.isEmpty())
        return;
    QStringList suspects;
    for (const auto &[id, references] : wanted)
        if (std::any_of(references.cbegin(), references.cend(), [&missing](const auto &reference) { return namesMissingLabel(missing, reference); }))
            suspects.append(id);
    // Stays empty for new rows, so the loop below finds nothing held and refuses each missing
    // reference.
    QHash<QString, QList<std::optional<QString>>> stored;
    if (changed)
        stored = storedLabelReferences(connection, table, columns, suspects);
    QSet<QString> refused;
    for (const auto &[id, references] : wanted) {
        // The comparison is per column. If an item holds location A and type B, both deleted, then
        // writing (A, C) with C missing lets A pass and refuses C, while writing (B, A) refuses
        // both. A changed row that is not in the table is treated as new.
        const auto held = stored.constFind(id);
        for (qsizetype k = 0; k < references.size(); ++k)
            if (namesMissingLabel(missing, references.at(k)) && (held == stored.cend() || held->at(k) != references.at(k)))
                refused.insert(*references.at(k));
    }
    refuseMissingLabels(refused);
}

// The order must match the values built in itemLabelReferences, as stored and wanted references
// are compared by index.
const QStringList kItemLabelColumns{QStringLiteral("locationId"), QStringLiteral("typeId")};
const QStringList kLabelParentColumns{QStringLiteral("parentId")};

QList<std::pair<QString, QList<std::optional<QString>>>> itemLabelReferences(const QList<Item> &items)
{
    QList<std::pair<QString, QList<std::optional<QString>>>> references;
    references.reserve(items.size());
    for (const Item &item : items)
        references.append({item.id, {item.locationId, item.typeId}});
    return references;
}

QList<std::pair<QString, QList<std::optional<QString>>>> parentLabelReferences(const QList<Label> &labels, const QSet<QString> &present)
{
    QList<std::pair<QString, QList<std::optional<QString>>>> references;
    references.reserve(labels.size());
    // A parent found in `present` is replaced by null, which takes it out of the look-up.
    for (const Label &label : labels)
        references.append({label.id, {label.parentId && present.contains(*label.parentId) ? std::nullopt : label.parentId}});
    return references;
}

} // namespace

void LabelReferences::requireForNewItems(replivo::SqliteConnection &connection, const QList<Item> &items)
{
    requireLabelReferences(connection, QStringLiteral("items"), kItemLabelColumns, itemLabelReferences(items), false);
}

void LabelReferences::requireForChangedItems(replivo::SqliteConnection &connection, const QList<Item> &items)
{
    requireLabelReferences(connection, QStringLiteral("items"), kItemLabelColumns, itemLabelReferences(items), true);
}

void LabelReferences::requireForNewLabels(replivo::SqliteConnection &connection, const QList<Label> &labels)
{
    // Collected in full before the check, so a parent may stand after its child in the list.
    QSet<QString> created;
    for (const Label &label : labels)
        created.insert(label.id);
    requireLabelReferences(connection, QStringLiteral("labels"), kLabelParentColumns, parentLabelReferences(labels, created), false);
}

void LabelReferences::requireForChangedLabels(replivo::SqliteConnection &connection, const QList<Label> &labels)
{
    // With the empty set no parent is excused for being in the same list; each must have a row or
    // be held already.
    requireLabelReferences(connection, QStringLiteral("labels"), kLabelParentColumns, parentLabelReferences(labels, {}), true);
}

void LabelReferences::requireLinked(replivo::SqliteConnection &connection, const QStringList &labelIds)
{
    // There is no stored state to compare with here, so each id without a row is refused; an empty
    // list passes without a query.
    QList<std::optional<QString>> ids;
    ids.reserve(labelIds.size());
    for (const QString &id : labelIds)
        ids.append(id);
    refuseMissingLabels(missingLabelsOf(connection, ids));
}

} // namespace tovrik
