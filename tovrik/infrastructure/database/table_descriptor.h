#pragma once

#include "tovrik/infrastructure/database/column_declaration.h"

#include "replivo/database/row.h"

namespace tovrik {

// One integrity finding: the column and what is wrong with its value.
using IntegrityFinding = QPair<QString, QString>;

// A table of the typed layer: its SQL name (the view the sync-client schema defines), its columns
// in declaration order and its primary key `id`.
class TableDescriptor {
public:
    TableDescriptor(QString name, QList<ColumnDeclaration> columns);
    virtual ~TableDescriptor() = default;

    const QString &name() const { return m_name; }
    const QList<ColumnDeclaration> &columns() const { return m_columns; }
    // Throws std::out_of_range for a name the table lacks.
    const ColumnDeclaration &column(const QString &name) const;
    const ColumnDeclaration &primaryKey() const { return column(QStringLiteral("id")); }

    // The converted values of one result row in column order, read under "<prefix>.<column>" when
    // a prefix is given. Throws std::runtime_error when a value cannot be read.
    QList<SqlValue> readValues(const replivo::Row &row, const QString &prefix = {}) const;

    // The select list of every column of this table under `alias`, each labelled "<alias>.<column>"
    // as readValues with that prefix expects: "alias"."id" AS "alias.id", …
    QString selectList(const QString &alias) const;

    // What stops `values` from being written: a present null in a NOT NULL column, and for an
    // insert a missing required column. Stored enumerations are passed over.
    QList<IntegrityFinding> checkIntegrity(const ColumnValues &values, bool isInserting) const;

    // The column values of a full row: NOT NULL fields and nullable fields that hold a value.
    ColumnValues rowColumnValues(const QList<SqlValue> &values) const;

    friend bool operator==(const TableDescriptor &a, const TableDescriptor &b) { return a.m_name == b.m_name; }

private:
    QString m_name;
    QList<ColumnDeclaration> m_columns;
};

} // namespace tovrik
