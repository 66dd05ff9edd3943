/*
 * Describes table columns and converts their values between SqlValue, the QVariant of the database
 * and display text. The factory functions at the end fill in a ColumnDeclaration; its kind then
 * decides how fromSql reads a stored value, while toSql goes by the type the value holds. There
 * are two sorts of default: sqlDefault becomes part of the SQL definition, clientDefault is
 * computed here on request. Unexpected nulls, unreadable integers or times and unknown enumeration
 * names raise std::runtime_error.
 */
#include "tovrik/infrastructure/database/column_declaration.h"

#include "foundation/clock.h"
#include "foundation/ids.h"

#include <stdexcept>

namespace tovrik {

namespace {

QString sqlType(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::integer:
    case ColumnKind::boolean:
        return QStringLiteral("INTEGER");
    // Dates and enumerations are stored as text, and a new kind would be too unless it gets a case
    // above.
    default:
        return QStringLiteral("TEXT");
    }
}

// Writes the value into the SQL text, doubling single quotes: it's becomes 'it''s'. Whatever is
// neither bool nor string is written as a whole number.
QString sqlLiteral(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (value.typeId() == QMetaType::QString) {
        QString text = value.toString();
        text.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    return QString::number(value.toLongLong());
}

[[noreturn]] void fail(const ColumnDeclaration &column, const QString &why)
{
    throw std::runtime_error(QStringLiteral("Column %1: %2").arg(column.name, why).toStdString());
}

} // namespace

QString ColumnDeclaration::definitionText() const
{
    // The parts must keep this order. For example, booleanColumn("done") gives "done" INTEGER NULL
    // DEFAULT 0 CHECK ("done" IN (0, 1)).
    QString text = QLatin1Char('"') + name + QStringLiteral("\" ") + sqlType(kind) +
                   (nullable ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL"));
    // An invalid QVariant means no default; a default of false is valid and is written as 0.
    if (sqlDefault.isValid())
        text += QStringLiteral(" DEFAULT ") + sqlLiteral(sqlDefault);
    if (!constraint.isEmpty())
        text += QLatin1Char(' ') + constraint;
    return text;
}

QVariant ColumnDeclaration::toSql(const SqlValue &value) const
{
    return std::visit(
        [](const auto &v) -> QVariant {
            using V = std::decay_t<decltype(v)>;
            // Becomes a null QVariant. Unlike fromSql, this direction does not test nullable.
            if constexpr (std::is_same_v<V, std::monostate>)
                return QVariant();
            else if constexpr (std::is_same_v<V, bool>)
                return QVariant(qint64(v ? 1 : 0));
            else if constexpr (std::is_same_v<V, foundation::DateTime>) {
                // Left holds the error text, right the text to store.
                const auto text = v.toStoredText();
                if (text.isLeft())
                    throw std::runtime_error(text.left().toStdString());
                return QVariant(text.right());
            } else
                return QVariant(v);
        },
        value);
}

SqlValue ColumnDeclaration::fromSql(const QVariant &value) const
{
    if (value.isNull()) {
        if (!nullable)
            fail(*this, QStringLiteral("null in a NOT NULL column"));
        return {};
    }
    switch (kind) {
    case ColumnKind::text:
        return value.toString();
    case ColumnKind::integer: {
        // The cast drops the fraction: 3.9 reads as 3 and -3.9 as -3.
        if (value.typeId() == QMetaType::Double)
            return qint64(value.toDouble());
        // Parsed here because QVariant's own conversion would turn bad text into 0 unnoticed: " 42
        // " reads as 42, while "4x" throws.
        if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
            bool ok = false;
            const qint64 parsed = value.toString().trimmed().toLongLong(&ok);
            if (!ok)
                fail(*this, QStringLiteral("not an integer: ") + value.toString());
            return parsed;
        }
        return value.toLongLong();
    }
    case ColumnKind::boolean:
        // Compared as a double, so that 0.5 is true and is not cut to 0 first.
        if (value.typeId() == QMetaType::Double)
            return value.toDouble() != 0;
        return value.toLongLong() != 0;
    case ColumnKind::dateTime: {
        const auto parsed = foundation::DateTime::parseStoredText(value.toString());
        if (parsed.isLeft())
            fail(*this, parsed.left());
        return parsed.right();
    }
    case ColumnKind::enumeration: {
        const QString text = value.toString();
        // The match is exact, including case, and the name itself is returned as text.
        if (!enumValues.contains(text))
            fail(*this, QStringLiteral("no %1 named %2").arg(enumName, text));
        return text;
    }
    }
    // Reached only if kind holds none of the values above, since each case returns or throws.
    return {};
}

// Makes a new value on each call, so a caller filling several rows must ask once per row, as
// insertBindings does.
SqlValue ColumnDeclaration::clientDefaultValue() const
{
    switch (clientDefault) {
    case ClientDefault::newUuid:
        return foundation::Ids::uuidV4();
    case ClientDefault::currentTime:
        return foundation::Clock::system()->now();
    case ClientDefault::none:
        break;
    }
    return {};
}

// Gives text for people, not for storage: a date uses toText where toSql uses toStoredText, and an
// enumeration is prefixed, so red of an enumeration named Color reads Color.red.
QString ColumnDeclaration::format(const SqlValue &value) const
{
    return std::visit(
        [this](const auto &v) -> QString {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return QStringLiteral("null");
            else if constexpr (std::is_same_v<V, bool>)
                return v ? QStringLiteral("true") : QStringLiteral("false");
            else if constexpr (std::is_same_v<V, qint64>)
                return QString::number(v);
            else if constexpr (std::is_same_v<V, foundation::DateTime>)
                return v.toText();
            else
                return kind == ColumnKind::enumeration ? enumName + QLatin1Char('.') + v : v;
        },
        value);
}

ColumnDeclaration column(const char *name, ColumnKind kind, bool nullable)
{
    ColumnDeclaration declaration;
    // Read as Latin-1, so the name must not be a UTF-8 literal with characters beyond ASCII.
    declaration.name = QString::fromLatin1(name);
    declaration.kind = kind;
    declaration.nullable = nullable;
    return declaration;
}

ColumnDeclaration textColumn(const char *name, bool nullable) { return column(name, ColumnKind::text, nullable); }

ColumnDeclaration integerColumn(const char *name, bool nullable) { return column(name, ColumnKind::integer, nullable); }

ColumnDeclaration dateTimeColumn(const char *name, bool nullable) { return column(name, ColumnKind::dateTime, nullable); }

ColumnDeclaration idColumn()
{
    ColumnDeclaration column = textColumn("id");
    // Supplied by insertBindings when a row gives no id; the SQL definition gets no DEFAULT from
    // it.
    column.clientDefault = ClientDefault::newUuid;
    return column;
}

ColumnDeclaration timestampColumn(const char *name, bool nullable)
{
    ColumnDeclaration column = dateTimeColumn(name, nullable);
    // Applies to inserts only: updateColumnsOn sets just the entries it is given, so an update
    // does not refresh the time.
    column.clientDefault = ClientDefault::currentTime;
    return column;
}

ColumnDeclaration booleanColumn(const char *name)
{
    // Nullable although it has a default. The CHECK below lets null through as well, because in
    // SQL a null result does not fail a CHECK.
    ColumnDeclaration declaration = column(name, ColumnKind::boolean, true);
    declaration.sqlDefault = QVariant(false);
    declaration.constraint = QStringLiteral("CHECK (\"%1\" IN (0, 1))").arg(declaration.name);
    return declaration;
}

ColumnDeclaration enumColumn(const char *name, const char *enumName, QStringList values, bool nullable,
                             const char *sqlDefault)
{
    ColumnDeclaration declaration = column(name, ColumnKind::enumeration, nullable);
    // A null pointer means no SQL default. The text is not compared with values, so the caller
    // must pass one of them.
    if (sqlDefault)
        declaration.sqlDefault = QVariant(QString::fromLatin1(sqlDefault));
    declaration.enumName = QString::fromLatin1(enumName);
    declaration.enumValues = std::move(values);
    return declaration;
}

// Works on its own copy and returns it, so calls can be nested around a factory function.
ColumnDeclaration withDefault(ColumnDeclaration column, QVariant sqlDefault)
{
    column.sqlDefault = std::move(sqlDefault);
    return column;
}

ColumnDeclaration withConstraint(ColumnDeclaration column, const char *constraint)
{
    // Replaces an earlier constraint instead of adding to it: around booleanColumn it would drop
    // the 0 or 1 check.
    column.constraint = QString::fromLatin1(constraint);
    return column;
}

} // namespace tovrik
