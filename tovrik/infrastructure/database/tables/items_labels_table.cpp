/*
 * Stores links between items and labels, and converts them to and from SQL values by column
 * position. ItemsLabel carries a full row, while ItemsLabelsCompanion carries only the entries
 * that were set; both use the one table object held by ItemsLabel::descriptor(). The constructor's
 * column order is the contract that values(), fromValues() and entries() follow.
 */
#include "tovrik/infrastructure/database/tables/items_labels_table.h"

namespace tovrik {

using foundation::DateTime;

ItemsLabelsTable::ItemsLabelsTable()
    : TypedTable(QStringLiteral("items_labels"),
                 {idColumn(), withConstraint(textColumn("itemId"), "REFERENCES items (id)"),
                  withConstraint(textColumn("labelId"), "REFERENCES labels (id)"), textColumn("organizationId"),
                  timestampColumn("createdAt"), timestampColumn("updatedAt")})
{
}

const ItemsLabelsTable &ItemsLabel::descriptor()
{
    static const ItemsLabelsTable table;
    return table;
}

const ItemsLabelsTable &ItemsLabelsCompanion::descriptor() { return ItemsLabel::descriptor(); }

QList<SqlValue> ItemsLabel::values() const { return {id, itemId, labelId, organizationId, createdAt, updatedAt}; }

ItemsLabel ItemsLabel::fromValues(const QList<SqlValue> &v)
{
    ItemsLabel row;
    row.id = fromSqlValue<QString>(v[0]);
    row.itemId = fromSqlValue<QString>(v[1]);
    row.labelId = fromSqlValue<QString>(v[2]);
    row.organizationId = fromSqlValue<QString>(v[3]);
    row.createdAt = fromSqlValue<DateTime>(v[4]);
    row.updatedAt = fromSqlValue<DateTime>(v[5]);
    return row;
}

// Leaves id, createdAt and updatedAt absent, so columnValues() yields three pairs: itemId, labelId
// and organizationId. A caller that needs an explicit id sets it on the returned set.
ItemsLabelsCompanion ItemsLabelsCompanion::insert(const QString &itemId, const QString &labelId, const QString &organizationId)
{
    ItemsLabelsCompanion values;
    values.itemId = itemId;
    values.labelId = labelId;
    values.organizationId = organizationId;
    return values;
}

QList<std::optional<SqlValue>> ItemsLabelsCompanion::entries() const
{
    return {entry(id), entry(itemId), entry(labelId), entry(organizationId), entry(createdAt), entry(updatedAt)};
}

} // namespace tovrik
