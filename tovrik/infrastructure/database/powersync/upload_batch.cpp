/*
 * Turns the queued operations of one transaction into a list the backend can apply from front to
 * back. The upload code first drops read-only tables, then operations of unknown organisations,
 * then redundant hierarchy deletes. What is left is sorted so that upserts come before deletes and
 * referenced tables before those that rank after them. Dates are normalised last, entry by entry.
 * The functions return new lists or values and leave their input unchanged.
 */
#include "tovrik/infrastructure/database/powersync/upload_batch.h"

#include <QHash>

#include <algorithm>
#include <functional>

namespace tovrik::upload_batch {

namespace {

using replivo::CrudEntry;
using replivo::UpdateType;

const QString kLabels = QStringLiteral("labels");

// Answers none for missing data, a missing key and a value that is not a string, such as null, so
// callers treat these cases alike.
std::optional<QString> textField(const std::optional<foundation::OrderedJson> &data, const char *key)
{
    if (!data || !data->is_object())
        return std::nullopt;
    const auto found = data->find(key);
    if (found == data->end() || !found->is_string())
        return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}

bool isDelete(const CrudEntry &entry)
{
    return entry.op == UpdateType::remove;
}

// Both static containers are const, so the returned reference stays valid for the caller. A table
// not listed gets the empty list.
const QStringList &dateFieldsOf(const QString &table)
{
    static const QHash<QString, QStringList> fields{
        {QStringLiteral("items"),
         {QStringLiteral("expirationDate"), QStringLiteral("lastCheckinDatetime"), QStringLiteral("lastPrintedAt"),
          QStringLiteral("createdAt"), QStringLiteral("updatedAt")}},
        {QStringLiteral("labels"), {QStringLiteral("createdAt"), QStringLiteral("updatedAt")}},
        {QStringLiteral("items_labels"), {QStringLiteral("createdAt"), QStringLiteral("updatedAt")}},
        {QStringLiteral("user_settings"), {QStringLiteral("createdAt"), QStringLiteral("updatedAt")}},
        {QStringLiteral("changelog"), {QStringLiteral("createdAt"), QStringLiteral("updatedAt")}},
    };
    static const QStringList none;
    const auto found = fields.constFind(table);
    return found == fields.constEnd() ? none : *found;
}

} // namespace

bool isReadOnlyTable(const QString &table)
{
    static const QSet<QString> tables{QStringLiteral("organization"), QStringLiteral("user"), QStringLiteral("session"),
                                      QStringLiteral("member"), QStringLiteral("invitation")};
    return tables.contains(table);
}

// user_settings is in neither this set nor the read-only one, so its operations pass both filters.
bool isOrganizationScopedTable(const QString &table)
{
    static const QSet<QString> tables{QStringLiteral("items"), QStringLiteral("items_labels"), QStringLiteral("labels"),
                                      QStringLiteral("label_hierarchy"), QStringLiteral("changelog")};
    return tables.contains(table);
}

// A table without a rank gets 99, which puts its upserts last and its deletes first.
int tableRank(const QString &table)
{
    static const QHash<QString, int> ranks{{QStringLiteral("organization"), 0}, {QStringLiteral("user"), 1},
                                           {QStringLiteral("labels"), 2},       {QStringLiteral("label_hierarchy"), 3},
                                           {QStringLiteral("items"), 4},        {QStringLiteral("items_labels"), 5},
                                           {QStringLiteral("changelog"), 6},    {QStringLiteral("user_settings"), 7}};
    return ranks.value(table, 99);
}

QList<CrudEntry> withoutReadOnly(const QList<CrudEntry> &operations)
{
    QList<CrudEntry> kept;
    for (const CrudEntry &entry : operations) {
        if (!isReadOnlyTable(entry.table))
            kept.append(entry);
    }
    return kept;
}

// Each id appears once, in the order first met. Operations without a text organizationId add
// nothing.
QStringList organizationIdsOf(const QList<CrudEntry> &operations)
{
    QStringList ids;
    for (const CrudEntry &entry : operations) {
        if (!isOrganizationScopedTable(entry.table))
            continue;
        if (const auto id = textField(entry.data, "organizationId"); id && !ids.contains(*id))
            ids.append(*id);
    }
    return ids;
}

QList<CrudEntry> filterOrphanedOrgOperations(const QList<CrudEntry> &operations, const std::optional<QString> &sessionOrgId,
                                             const QSet<QString> &knownOrganizations)
{
    QList<CrudEntry> kept;
    for (const CrudEntry &entry : operations) {
        const auto organization = isOrganizationScopedTable(entry.table) ? textField(entry.data, "organizationId") : std::nullopt;
        // With session organisation "a" and "b" known, operations of "a" and "b" stay and one of
        // "c" goes. An operation that names no organisation stays. Without a session organisation
        // the known ones alone decide.
        const bool orphaned = organization && organization != sessionOrgId && !knownOrganizations.contains(*organization);
        if (!orphaned)
            kept.append(entry);
    }
    return kept;
}

// One label delete in the list is enough to drop the label_hierarchy deletes; without one the list
// comes back as it was.
QList<CrudEntry> filterRedundantDeletes(const QList<CrudEntry> &operations)
{
    const bool labelDeleted = std::any_of(operations.begin(), operations.end(),
                                          [](const CrudEntry &e) { return e.table == kLabels && isDelete(e); });
    if (!labelDeleted)
        return operations;
    QList<CrudEntry> kept;
    for (const CrudEntry &entry : operations) {
        if (!(entry.table == QLatin1String("label_hierarchy") && isDelete(entry)))
            kept.append(entry);
    }
    return kept;
}

// Orders labels depth first, parents before children. Queued as c (parent b), b (parent a), a,
// they come out as a, b, c. Operations on the same label stay together in their queued order, and
// a parent outside the list is ignored.
QList<CrudEntry> topologicalSortLabels(const QList<CrudEntry> &operations)
{
    if (operations.size() < 2)
        return operations;
    QHash<QString, QList<CrudEntry>> byLabel;
    for (const CrudEntry &entry : operations)
        byLabel[entry.id].append(entry);

    QList<CrudEntry> ordered;
    QSet<QString> visited;
    std::function<void(const QString &)> visit = [&](const QString &label) {
        if (visited.contains(label))
            return; // done, or being visited further up (a cycle)
        visited.insert(label);
        // visit is called only with ids already in byLabel, so this lookup inserts nothing: the
        // reference survives the recursion and last() has an element.
        const QList<CrudEntry> &ops = byLabel[label];
        if (const auto parent = textField(ops.last().data, "parentId"); parent && byLabel.contains(*parent))
            visit(*parent);
        ordered.append(ops);
    };
    for (const CrudEntry &entry : operations)
        visit(entry.id);
    return ordered;
}

// Labels are sorted apart from the other tables because they also depend on each other. For
// example, items delete, labels delete, items_labels put, labels put, items put becomes labels
// put, items put, items_labels put, items delete, labels delete.
QList<CrudEntry> sortCrudOperations(const QList<CrudEntry> &operations)
{
    QList<CrudEntry> labelUpserts;
    QList<CrudEntry> labelDeletes;
    QList<CrudEntry> others;
    for (const CrudEntry &entry : operations) {
        if (entry.table == kLabels)
            (isDelete(entry) ? labelDeletes : labelUpserts).append(entry);
        else
            others.append(entry);
    }
    labelUpserts = topologicalSortLabels(labelUpserts);
    labelDeletes = topologicalSortLabels(labelDeletes);
    // The sort puts parents first, so reversing it puts the children first among deletes that
    // carry a parentId.
    std::reverse(labelDeletes.begin(), labelDeletes.end());
    // The sort must be stable: two edits of the same table compare equal and have to stay in
    // queued order, or an older value could win.
    std::stable_sort(others.begin(), others.end(), [](const CrudEntry &a, const CrudEntry &b) {
        if (isDelete(a) != isDelete(b))
            return !isDelete(a);
        return isDelete(a) ? tableRank(a.table) > tableRank(b.table) : tableRank(a.table) < tableRank(b.table);
    });

    const int labelRank = tableRank(kLabels);
    QList<CrudEntry> result;
    // Picks from `others` the upserts or deletes that rank before or after labels, keeping their
    // sorted order, so the label lists can be slotted in between.
    auto take = [&](bool deletes, bool belowLabels) {
        for (const CrudEntry &entry : others) {
            if (isDelete(entry) == deletes && (tableRank(entry.table) < labelRank) == belowLabels)
                result.append(entry);
        }
    };
    take(false, true);
    result.append(labelUpserts);
    take(false, false);
    // Deletes mirror the upserts: tables ranked after labels go first, then labels, then those
    // ranked before.
    take(true, false);
    result.append(labelDeletes);
    take(true, true);
    return result;
}

// Removes the space before a UTC offset: "10:00:00 +02:00" becomes "10:00:00+02:00". Hyphens
// inside the date stay, as no space precedes them. Fields that are missing or not text are
// skipped.
std::optional<foundation::OrderedJson> normalizeOpDataDates(const std::optional<foundation::OrderedJson> &data, const QString &table)
{
    const QStringList &fields = dateFieldsOf(table);
    if (!data || fields.isEmpty() || !data->is_object())
        return data;
    foundation::OrderedJson copy = *data;
    for (const QString &field : fields) {
        const auto found = copy.find(field.toStdString());
        if (found == copy.end() || !found->is_string())
            continue;
        QString text = QString::fromStdString(found->get<std::string>());
        text.replace(QStringLiteral(" +"), QStringLiteral("+")).replace(QStringLiteral(" -"), QStringLiteral("-"));
        *found = text.toStdString();
    }
    return copy;
}

} // namespace tovrik::upload_batch
