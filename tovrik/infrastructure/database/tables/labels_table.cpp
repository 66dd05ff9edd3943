/*
 * Maps `labels` records to and from SQL values. Labels can nest, since parentId refers back to the
 * same table. Nine columns are matched by position: the constructor sets the order, values() and
 * entries() produce it, and fromValues() consumes it.
 */
#include "tovrik/infrastructure/database/tables/labels_table.h"

namespace tovrik {

using foundation::DateTime;

LabelsTable::LabelsTable()
    : TypedTable(QStringLiteral("labels"),
                 {idColumn(), textColumn("type"), integerColumn("iconCode"), textColumn("iconBackgroundColor"),
                  textColumn("name"), withConstraint(textColumn("parentId", true), "REFERENCES labels (id)"),
                  textColumn("organizationId"), timestampColumn("createdAt"), timestampColumn("updatedAt")})
{
}

const LabelsTable &LabelRow::descriptor()
{
    static const LabelsTable table;
    return table;
}

const LabelsTable &LabelsCompanion::descriptor() { return LabelRow::descriptor(); }

QList<SqlValue> LabelRow::values() const
{
    // Only parentId can be empty, so it alone goes through toSqlValue(). Equality and hashing also
    // work on this list, so a field left out here would be ignored by them.
    return {id, type, iconCode, iconBackgroundColor, name, toSqlValue(parentId), organizationId, createdAt, updatedAt};
}

LabelRow LabelRow::fromValues(const QList<SqlValue> &v)
{
    LabelRow row;
    row.id = fromSqlValue<QString>(v[0]);
    row.type = fromSqlValue<QString>(v[1]);
    row.iconCode = fromSqlValue<qint64>(v[2]);
    row.iconBackgroundColor = fromSqlValue<QString>(v[3]);
    row.name = fromSqlValue<QString>(v[4]);
    row.parentId = optionalFromSqlValue<QString>(v[5]);
    row.organizationId = fromSqlValue<QString>(v[6]);
    row.createdAt = fromSqlValue<DateTime>(v[7]);
    row.updatedAt = fromSqlValue<DateTime>(v[8]);
    return row;
}

// parentId is not a parameter, so a nested label needs it set on the returned value. The text
// arguments share one type, so the compiler cannot catch two of them being swapped.
LabelsCompanion LabelsCompanion::insert(const QString &type, qint64 iconCode, const QString &iconBackgroundColor,
                                        const QString &name, const QString &organizationId)
{
    LabelsCompanion values;
    values.type = type;
    values.iconCode = iconCode;
    values.iconBackgroundColor = iconBackgroundColor;
    values.name = name;
    values.organizationId = organizationId;
    return values;
}

QList<std::optional<SqlValue>> LabelsCompanion::entries() const
{
    return {entry(id), entry(type), entry(iconCode), entry(iconBackgroundColor), entry(name),
            entry(parentId), entry(organizationId), entry(createdAt), entry(updatedAt)};
}

} // namespace tovrik
