/*
 * Declares two shapes for one `items_labels` record: a complete row for reading and comparing, and
 * a set of optional entries for writing. Both describe themselves through the same table
 * descriptor, whose column order lines up with values() and entries().
 */
#pragma once

#include "tovrik/infrastructure/database/typed_row.h"
#include "tovrik/infrastructure/database/typed_table.h"

namespace tovrik {

class ItemsLabelsTable;

// One row of `items_labels`: a link of an item (`itemId` is the item's `id`) to a tag label.
struct ItemsLabel : TypedRow<ItemsLabel> {
    static constexpr const char *kClassName = "ItemsLabel";
    static const ItemsLabelsTable &descriptor();

    QString id;
    QString itemId;
    QString labelId;
    QString organizationId;
    foundation::DateTime createdAt;
    foundation::DateTime updatedAt;

    QList<SqlValue> values() const;
    static ItemsLabel fromValues(const QList<SqlValue> &values);
};

// Values for writing `items_labels`.
struct ItemsLabelsCompanion : TypedValueSet<ItemsLabelsCompanion> {
    static constexpr const char *kClassName = "ItemsLabelsCompanion";
    static const ItemsLabelsTable &descriptor();

    // An absent entry is left out of columnValues(), which differs from an entry present with
    // null; toString() shows it as Value.absent().
    Value<QString> id;
    Value<QString> itemId;
    Value<QString> labelId;
    Value<QString> organizationId;
    Value<foundation::DateTime> createdAt;
    Value<foundation::DateTime> updatedAt;

    static ItemsLabelsCompanion insert(const QString &itemId, const QString &labelId, const QString &organizationId);

    QList<std::optional<SqlValue>> entries() const;
};

class ItemsLabelsTable : public TypedTable<ItemsLabel> {
public:
    ItemsLabelsTable();
};

} // namespace tovrik
