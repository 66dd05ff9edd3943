#pragma once

#include "tovrik/infrastructure/database/sql_value.h"

#include <QStringList>
#include <QVariant>

namespace tovrik {

enum class ColumnKind { text, integer, boolean, dateTime, enumeration };

enum class ClientDefault { none, newUuid, currentTime };

// One column of a typed table: its name, kind, nullability, defaults and constraint, and the
// conversion of its values to and from SQL.
struct ColumnDeclaration {
    QString name;
    ColumnKind kind = ColumnKind::text;
    bool nullable = false;
    // The SQL default as it stands in the definition text (a QString, qint64 or bool).
    QVariant sqlDefault;
    ClientDefault clientDefault = ClientDefault::none;
    QString constraint;
    // A stored enumeration: its type name and its value names in order.
    QString enumName;
    QStringList enumValues;

    bool requiredOnInsert() const { return !nullable && !sqlDefault.isValid() && clientDefault == ClientDefault::none; }

    // "\"name\" TYPE NULL|NOT NULL[ DEFAULT literal][ constraint]".
    QString definitionText() const;

    // The value bound to SQL. Throws std::runtime_error for a local date-time whose offset has a
    // seconds part.
    QVariant toSql(const SqlValue &value) const;
    // The value read from SQL; throws std::runtime_error when it cannot be converted or is null
    // in a NOT NULL column.
    SqlValue fromSql(const QVariant &value) const;
    // The client default computed now (null when the column has none).
    SqlValue clientDefaultValue() const;
    // The value as the text forms print it.
    QString format(const SqlValue &value) const;
};

ColumnDeclaration column(const char *name, ColumnKind kind, bool nullable);
ColumnDeclaration textColumn(const char *name, bool nullable = false);
ColumnDeclaration integerColumn(const char *name, bool nullable = false);
ColumnDeclaration dateTimeColumn(const char *name, bool nullable = false);
ColumnDeclaration idColumn();
ColumnDeclaration timestampColumn(const char *name, bool nullable = false);
ColumnDeclaration booleanColumn(const char *name);
ColumnDeclaration enumColumn(const char *name, const char *enumName, QStringList values, bool nullable,
                             const char *sqlDefault = nullptr);
ColumnDeclaration withDefault(ColumnDeclaration column, QVariant sqlDefault);
ColumnDeclaration withConstraint(ColumnDeclaration column, const char *constraint);

} // namespace tovrik
