/*
 * Declares a read form and a write form for pairs of labels in an ancestor relation, both tied to
 * one table descriptor. The read form gets comparison and text output from its values; the write
 * form passes on just the entries that are set.
 */
#pragma once

#include "tovrik/infrastructure/database/typed_row.h"
#include "tovrik/infrastructure/database/typed_table.h"

namespace tovrik {

class LabelHierarchyTable;

// One pair of `label_hierarchy`: a label (`descendantId`) and one of its ancestors.
struct LabelHierarchyData : TypedRow<LabelHierarchyData> {
    static constexpr const char *kClassName = "LabelHierarchyData";
    static const LabelHierarchyTable &descriptor();

    QString id;
    QString ancestorId;
    QString descendantId;
    qint64 depth = 0;
    QString path;
    QString organizationId;

    QList<SqlValue> values() const;
    static LabelHierarchyData fromValues(const QList<SqlValue> &values);
};

// There is no insert() helper here, so a caller sets each needed entry itself; whatever stays
// unset is skipped by columnValues().
struct LabelHierarchyCompanion : TypedValueSet<LabelHierarchyCompanion> {
    static constexpr const char *kClassName = "LabelHierarchyCompanion";
    static const LabelHierarchyTable &descriptor();

    Value<QString> id;
    Value<QString> ancestorId;
    Value<QString> descendantId;
    Value<qint64> depth;
    Value<QString> path;
    Value<QString> organizationId;

    QList<std::optional<SqlValue>> entries() const;
};

class LabelHierarchyTable : public TypedTable<LabelHierarchyData> {
public:
    LabelHierarchyTable();
};

} // namespace tovrik
