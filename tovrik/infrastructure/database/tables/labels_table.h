/*
 * Declares the stored label as a complete row, as a partial set of values for writing, and as a
 * table descriptor. Both value types reach the descriptor through a static function, which lets
 * the generic row and value-set templates pair each field with its column.
 */
#pragma once

#include "tovrik/infrastructure/database/typed_row.h"
#include "tovrik/infrastructure/database/typed_table.h"

namespace tovrik {

class LabelsTable;

// One row of `labels`.
struct LabelRow : TypedRow<LabelRow> {
    static constexpr const char *kClassName = "LabelRow";
    static const LabelsTable &descriptor();

    QString id;
    QString type;
    qint64 iconCode = 0;
    QString iconBackgroundColor;
    QString name;
    // Empty for a label without a parent; otherwise the id of a `labels` row.
    std::optional<QString> parentId;
    QString organizationId;
    foundation::DateTime createdAt;
    foundation::DateTime updatedAt;

    QList<SqlValue> values() const;
    static LabelRow fromValues(const QList<SqlValue> &values);
};

// Values for writing `labels`.
struct LabelsCompanion : TypedValueSet<LabelsCompanion> {
    static constexpr const char *kClassName = "LabelsCompanion";
    static const LabelsTable &descriptor();

    Value<QString> id;
    Value<QString> type;
    Value<qint64> iconCode;
    Value<QString> iconBackgroundColor;
    Value<QString> name;
    // Left absent, the parent is not written at all; to clear it, the entry must be present with
    // null.
    Value<QString> parentId;
    Value<QString> organizationId;
    Value<foundation::DateTime> createdAt;
    Value<foundation::DateTime> updatedAt;

    static LabelsCompanion insert(const QString &type, qint64 iconCode, const QString &iconBackgroundColor,
                                  const QString &name, const QString &organizationId);

    QList<std::optional<SqlValue>> entries() const;
};

class LabelsTable : public TypedTable<LabelRow> {
public:
    LabelsTable();
};

} // namespace tovrik
