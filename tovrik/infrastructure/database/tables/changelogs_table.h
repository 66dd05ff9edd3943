/*
 * Declares the typed access to the change history: a complete row as read, a set of values to
 * write in which fields may be left out, and the table descriptor that both share.
 */
#pragma once

#include "tovrik/infrastructure/database/typed_row.h"
#include "tovrik/infrastructure/database/typed_table.h"

namespace tovrik {

// Declared ahead because both structs return a reference to it, while its own base class takes
// ChangelogRow as an argument.
class ChangelogsTable;

// One row of `changelog`.
struct ChangelogRow : TypedRow<ChangelogRow> {
    static constexpr const char *kClassName = "ChangelogRow";
    static const ChangelogsTable &descriptor();

    QString id;
    QString data;
    QString elementType;
    QString elementId;
    QString type;
    std::optional<QString> modificationType;
    std::optional<QString> userId;
    std::optional<QString> userName;
    QString organizationId;
    foundation::DateTime createdAt;
    foundation::DateTime updatedAt;

    // Inverse of fromValues: both use the column order of ChangelogsTable.
    QList<SqlValue> values() const;
    static ChangelogRow fromValues(const QList<SqlValue> &values);
};

// Values for writing `changelog`.
struct ChangelogsCompanion : TypedValueSet<ChangelogsCompanion> {
    static constexpr const char *kClassName = "ChangelogsCompanion";
    static const ChangelogsTable &descriptor();

    // Value tells a field left out from one set to null, which a plain optional could not. Columns
    // that may not be null use it too, so a null can be held here and reported by checkIntegrity.
    Value<QString> id;
    Value<QString> data;
    Value<QString> elementType;
    Value<QString> elementId;
    Value<QString> type;
    Value<QString> modificationType;
    Value<QString> userId;
    Value<QString> userName;
    Value<QString> organizationId;
    Value<foundation::DateTime> createdAt;
    Value<foundation::DateTime> updatedAt;

    static ChangelogsCompanion insert(const QString &data, const QString &elementType, const QString &elementId,
                                      const QString &type, const QString &organizationId);

    QList<std::optional<SqlValue>> entries() const;
};

class ChangelogsTable : public TypedTable<ChangelogRow> {
public:
    ChangelogsTable();
};

} // namespace tovrik
