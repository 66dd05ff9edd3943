#pragma once

#include "replivo/database/crud_entry.h"

#include "foundation/ordered_json.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// How one queued transaction becomes the batch of POST "/data": which operations stay out, in
// which order the rest go, and how their dates are written. Pure functions over the queued
// operations; the connector runs them.
namespace tovrik::upload_batch {

// organization, user, session, member and invitation: the backend owns them, they never go up.
bool isReadOnlyTable(const QString &table);
// items, items_labels, labels, label_hierarchy and changelog: rows that belong to an organisation.
bool isOrganizationScopedTable(const QString &table);
// The order rank of a table (organization 0 … user_settings 7; other tables 99).
int tableRank(const QString &table);

QList<replivo::CrudEntry> withoutReadOnly(const QList<replivo::CrudEntry> &operations);

// The distinct `organizationId` texts in the data of operations on organisation-scoped tables,
// in order of first appearance.
QStringList organizationIdsOf(const QList<replivo::CrudEntry> &operations);

// Drops operations on organisation-scoped tables whose data names an organisation that is neither
// the session's nor one of `knownOrganizations` (those the local organization table has).
QList<replivo::CrudEntry> filterOrphanedOrgOperations(const QList<replivo::CrudEntry> &operations,
                                                      const std::optional<QString> &sessionOrgId,
                                                      const QSet<QString> &knownOrganizations);

// When a label is deleted, the deletes of label_hierarchy rows go: the backend removes them itself.
QList<replivo::CrudEntry> filterRedundantDeletes(const QList<replivo::CrudEntry> &operations);

// Parents before children, upserts before deletes: organization and user upserts, label upserts
// (parents first), the other upserts by rank, the other deletes by falling rank, label deletes
// (children first), then user and organization deletes. Equal kinds and ranks keep queue order.
QList<replivo::CrudEntry> sortCrudOperations(const QList<replivo::CrudEntry> &operations);

// Label operations with every parent's operations before its children's (the parent of a label
// being the `parentId` of its last operation); a cycle does not loop.
QList<replivo::CrudEntry> topologicalSortLabels(const QList<replivo::CrudEntry> &operations);

// The data with the blank before a date's zone offset removed (" +" to "+", " -" to "-") in the
// date fields of the table; other tables and other fields unchanged.
std::optional<foundation::OrderedJson> normalizeOpDataDates(const std::optional<foundation::OrderedJson> &data, const QString &table);

} // namespace tovrik::upload_batch
