/*
 * Builds the schema from static table descriptions. Each user-data description is turned into two
 * tables, a synced and a local one, so both copies share their columns, indexes, instant columns
 * and row numbers, and a change to a description reaches both. The sync mode changes nothing but
 * the view names: in either mode exactly one copy of a pair has the plain name. The label
 * hierarchy and the synced-only tables are added once, whatever the mode.
 */
#include "tovrik/infrastructure/database/powersync/make_schema.h"

#include "tovrik/infrastructure/database/fts5_tables.h"

namespace tovrik {

namespace {

using replivo::Column;
using replivo::Index;
using replivo::InstantColumn;
using replivo::Table;

// Names pass through fromLatin1, so they have to stay within Latin-1.
Column text(const char *name) { return Column::text(QString::fromLatin1(name)); }
Column integer(const char *name) { return Column::integer(QString::fromLatin1(name)); }
// Every column is ascending; a newest-first list walks the index backwards, which SQLite can do as
// long as all columns of the order are reversed together, the id included.
Index index(const char *name, const QStringList &columns) { return Index::ascending(QString::fromLatin1(name), columns); }
// "<source>Instant": the instant the date text of `source` names, for the indexes of the orders.
InstantColumn instant(const char *source)
{
    // For "updatedAt" this gives the column "updatedAtInstant". The indexes spell that name out as
    // plain text, so the suffix here and their column lists have to change together.
    return {QString::fromLatin1(source) + QStringLiteral("Instant"), QString::fromLatin1(source)};
}

// What the two copies of a user-data table have in common; what tells them apart (name, local-only
// flag, view name) is added in makeSchema.
struct UserDataTable {
    QString name;
    QList<Column> columns;
    QList<Index> indexes;
    // Each index column ending in "Instant" needs its source listed here; tables without such an
    // index leave the list empty.
    QList<InstantColumn> instants;
    // Has a default so that a description may end after its instants; only items sets it.
    std::optional<QString> rowNumberColumn = std::nullopt;
};

// Passes the table through unchanged when its description names no row-number column.
Table withRowNumbers(const Table &table, const UserDataTable &t)
{
    return t.rowNumberColumn ? table.withRowNumberColumn(*t.rowNumberColumn) : table;
}

// Built once per process and shared by every schema.
const QList<UserDataTable> &userDataTables()
{
    // The initialisers are positional: name, columns, indexes, instants, then the optional
    // row-number column. The indexes also use "id", which no column list has, because PowerSync
    // gives every table that column itself. In an index on location and order, the location has to
    // come first: only then do the rows of one location lie together, already sorted.
    static const QList<UserDataTable> tables = {
        {QStringLiteral("items"),
         {text("name"), integer("count"), text("instancesType"), text("itemId"), text("description"),
          text("expirationDate"), text("locationId"), text("lastCheckinDatetime"), text("typeId"),
          text("lastModifiedByUserId"), text("lastPrintedAt"), integer("lastPrintedCount"),
          text("lastPrintedByUserId"), text("organizationId"), text("createdAt"), text("updatedAt")},
         {index("items_type", {"typeId"}), index("items_expiration", {"expirationDate"}),
          index("items_organization", {"organizationId"}), index("items_item_id", {"itemId"}),
          index("items_last_modified_by", {"lastModifiedByUserId"}), index("items_last_printed", {"lastPrintedAt"}),
          // The orders of the items list, each with the id as tie-breaker: a page is a walk
          // of one of these that stops after the page.
          index("items_updated_order", {"updatedAtInstant", "id"}), index("items_created_order", {"createdAtInstant", "id"}),
          index("items_expiration_order", {"expirationDateInstant", "id"}),
          index("items_checkin_order", {"lastCheckinDatetimeInstant", "id"}), index("items_count_order", {"count", "id"}),
          // The same orders within each location: a subtree's page merges the walks of its
          // locations. They also find a location's items.
          index("items_location_updated_order", {"locationId", "updatedAtInstant", "id"}),
          index("items_location_created_order", {"locationId", "createdAtInstant", "id"}),
          index("items_location_expiration_order", {"locationId", "expirationDateInstant", "id"}),
          index("items_location_checkin_order", {"locationId", "lastCheckinDatetimeInstant", "id"}),
          index("items_location_count_order", {"locationId", "count", "id"})},
         {instant("updatedAt"), instant("createdAt"), instant("expirationDate"), instant("lastCheckinDatetime")},
         QString::fromLatin1(kItemsRowNumberColumn)},
        {QStringLiteral("items_labels"),
         {text("itemId"), text("labelId"), text("organizationId"), text("createdAt"), text("updatedAt")},
         // A label's items are read from its index alone: a search in a rare tag starts from them.
         {index("items_labels_item", {"itemId"}), index("items_labels_label", {"labelId", "itemId"}),
          index("items_labels_organization", {"organizationId"})}, {}},
        {QStringLiteral("labels"),
         {text("type"), integer("iconCode"), text("iconBackgroundColor"), text("name"), text("parentId"),
          text("organizationId"), text("createdAt"), text("updatedAt")},
         {index("labels_type", {"type"}), index("labels_parent", {"parentId"}),
          index("labels_organization", {"organizationId"})}, {}},
        {QStringLiteral("user_settings"),
         {text("userId"), text("data"), text("createdAt"), text("updatedAt")},
         {index("user_settings_user", {"userId"})}, {}},
        {QStringLiteral("changelog"),
         {text("data"), text("elementType"), text("elementId"), text("type"), text("modificationType"),
          text("userId"), text("userName"), text("organizationId"), text("createdAt"), text("updatedAt")},
         // An element's history and an organisation's, newest first, are walks of these.
         {index("changelog_element", {"elementType", "elementId", "createdAtInstant", "id"}),
          index("changelog_organization", {"organizationId", "createdAtInstant", "id"}), index("changelog_user", {"userId"}),
          index("changelog_modification_type", {"modificationType"})},
         {instant("createdAt")}},
    };
    return tables;
}

// Derived from labels by triggers on the device, hence the closing true for local-only: its rows
// are not queued for upload. It exists once, so whichever copy of labels is active, the pairs are
// found under the same name.
const Table &labelHierarchy()
{
    // With depth second in the descendant index, the ancestors of one label are read already
    // sorted by their distance.
    static const Table table(QStringLiteral("label_hierarchy"),
                             {text("ancestorId"), text("descendantId"), integer("depth"), text("path"), text("organizationId")},
                             {index("label_hierarchy_ancestor", {"ancestorId", "organizationId"}),
                              index("label_hierarchy_descendant", {"descendantId", "depth"}),
                              index("label_hierarchy_organization", {"organizationId"})},
                             true);
    return table;
}

// These have no local copy and take the constructor's defaults for the local-only flag and the
// view name, so their names do not depend on the mode. Their dates are plain text without instant
// columns, and no index here orders by them.
const QList<Table> &syncedOnlyTables()
{
    static const QList<Table> tables = {
        Table(QStringLiteral("organization"),
              {text("name"), text("slug"), text("logo"), text("metadata"), text("createdAt"), text("updatedAt"),
               integer("isDefault"), integer("doesVerification")}),
        Table(QStringLiteral("user"),
              {text("name"), text("email"), integer("emailVerified"), text("image"), text("createdAt"), text("updatedAt")}),
        Table(QStringLiteral("session"),
              {text("expiresAt"), text("token"), text("createdAt"), text("updatedAt"), text("ipAddress"),
               text("userAgent"), text("userId"), text("activeOrganizationId")},
              {index("session_user", {"userId"}), index("session_token", {"token"})}),
        Table(QStringLiteral("member"),
              {text("organizationId"), text("userId"), text("role"), text("createdAt")},
              {index("member_org", {"organizationId"}), index("member_user", {"userId"})}),
        Table(QStringLiteral("invitation"),
              {text("organizationId"), text("email"), text("role"), text("status"), text("expiresAt"), text("createdAt"),
               text("inviterId")},
              {index("invitation_org", {"organizationId"}), index("invitation_email", {"email"})}),
    };
    return tables;
}

} // namespace

replivo::Schema makeSchema(bool syncEnabled)
{
    // For labels with sync on, the views are "labels" for the synced copy and
    // "inactive_local_labels" for the local one; with sync off they are "inactive_synced_labels"
    // and "labels".
    QList<Table> tables;
    // Declared even with sync off, under the same table name, so a change of mode only renames the
    // view.
    for (const UserDataTable &t : userDataTables())
        tables.append(withRowNumbers(Table(t.name, t.columns, t.indexes, false, syncEnabled ? t.name : QStringLiteral("inactive_synced_") + t.name)
                                         .withInstantColumns(t.instants),
                                     t));
    // The condition is the reverse of the one above and has to stay so: if both gave the plain
    // name, two views would claim it, and if neither did, queries on it would find no view.
    for (const UserDataTable &t : userDataTables())
        tables.append(withRowNumbers(Table(QStringLiteral("local_") + t.name, t.columns, t.indexes, true,
                                           syncEnabled ? QStringLiteral("inactive_local_") + t.name : t.name)
                                         .withInstantColumns(t.instants),
                                     t));
    tables.append(labelHierarchy());
    tables.append(syncedOnlyTables());
    return replivo::Schema(tables);
}

} // namespace tovrik
