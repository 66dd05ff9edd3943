/*
 * Declares the `items` record in two forms. ItemRow holds a value or an optional for each column
 * and can be compared, hashed and printed; ItemsCompanion holds entries that may be absent, so a
 * write can name just some of the columns. ItemsTable describes the columns for both and turns a
 * database row into an ItemRow.
 */
#pragma once

#include "tovrik/infrastructure/database/typed_row.h"
#include "tovrik/infrastructure/database/typed_table.h"

namespace tovrik {

class ItemsTable;

// One row of `items`.
struct ItemRow : TypedRow<ItemRow> {
    static constexpr const char *kClassName = "ItemRow";
    static const ItemsTable &descriptor();

    QString id;
    QString name;
    // Starts at the same value as the column default, but fromValues() replaces it with the stored
    // number.
    qint64 count = 1;
    QString instancesType;
    // Separate from id: links in `items_labels` refer to id, not to this text.
    QString itemId;
    std::optional<QString> description;
    std::optional<foundation::DateTime> expirationDate;
    std::optional<foundation::DateTime> lastCheckinDatetime;
    std::optional<QString> locationId;
    std::optional<QString> typeId;
    std::optional<QString> lastModifiedByUserId;
    std::optional<foundation::DateTime> lastPrintedAt;
    std::optional<qint64> lastPrintedCount;
    std::optional<QString> lastPrintedByUserId;
    QString organizationId;
    foundation::DateTime createdAt;
    foundation::DateTime updatedAt;

    QList<SqlValue> values() const;
    static ItemRow fromValues(const QList<SqlValue> &values);
};

// Values for writing `items`.
struct ItemsCompanion : TypedValueSet<ItemsCompanion> {
    static constexpr const char *kClassName = "ItemsCompanion";
    static const ItemsTable &descriptor();

    Value<QString> id;
    Value<QString> name;
    Value<qint64> count;
    Value<QString> instancesType;
    Value<QString> itemId;
    // For a nullable column three states are distinct: absent leaves the column out, present with
    // null passes on a null, and present with text passes on the text.
    Value<QString> description;
    Value<foundation::DateTime> expirationDate;
    Value<foundation::DateTime> lastCheckinDatetime;
    Value<QString> locationId;
    Value<QString> typeId;
    Value<QString> lastModifiedByUserId;
    Value<foundation::DateTime> lastPrintedAt;
    Value<qint64> lastPrintedCount;
    Value<QString> lastPrintedByUserId;
    Value<QString> organizationId;
    Value<foundation::DateTime> createdAt;
    Value<foundation::DateTime> updatedAt;

    // The insert form: the required columns as plain values.
    static ItemsCompanion insert(const QString &name, const QString &itemId, const QString &organizationId);

    QList<std::optional<SqlValue>> entries() const;
};

class ItemsTable : public TypedTable<ItemRow> {
public:
    ItemsTable();
};

} // namespace tovrik
