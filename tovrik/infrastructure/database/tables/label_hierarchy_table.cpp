/*
 * Maps `label_hierarchy` records, each tying an ancestor label to a descendant label with a depth
 * and a path, to and from SQL values. The six columns are matched by position in the constructor,
 * values(), fromValues() and entries(); unlike the labels themselves, these records carry no time
 * stamps.
 */
#include "tovrik/infrastructure/database/tables/label_hierarchy_table.h"

namespace tovrik {

LabelHierarchyTable::LabelHierarchyTable()
    : TypedTable(QStringLiteral("label_hierarchy"),
                 {idColumn(), withConstraint(textColumn("ancestorId"), "REFERENCES labels (id)"),
                  withConstraint(textColumn("descendantId"), "REFERENCES labels (id)"), integerColumn("depth"),
                  textColumn("path"), textColumn("organizationId")})
{
}

const LabelHierarchyTable &LabelHierarchyData::descriptor()
{
    static const LabelHierarchyTable table;
    return table;
}

const LabelHierarchyTable &LabelHierarchyCompanion::descriptor() { return LabelHierarchyData::descriptor(); }

QList<SqlValue> LabelHierarchyData::values() const { return {id, ancestorId, descendantId, depth, path, organizationId}; }

LabelHierarchyData LabelHierarchyData::fromValues(const QList<SqlValue> &v)
{
    LabelHierarchyData row;
    row.id = fromSqlValue<QString>(v[0]);
    // Ancestor comes before descendant. Both are text ids of `labels`, so swapping the two
    // positions would still compile and would reverse the relation.
    row.ancestorId = fromSqlValue<QString>(v[1]);
    row.descendantId = fromSqlValue<QString>(v[2]);
    row.depth = fromSqlValue<qint64>(v[3]);
    row.path = fromSqlValue<QString>(v[4]);
    row.organizationId = fromSqlValue<QString>(v[5]);
    return row;
}

QList<std::optional<SqlValue>> LabelHierarchyCompanion::entries() const
{
    return {entry(id), entry(ancestorId), entry(descendantId), entry(depth), entry(path), entry(organizationId)};
}

} // namespace tovrik
