#pragma once

#include "tovrik/infrastructure/database/table_descriptor.h"

#include "foundation/ordered_json.h"

#include <QHash>

namespace tovrik {

// Shared behaviour of the row classes. A row class gives its table (`descriptor()`), its class
// name (`kClassName`), its fields as values in column order (`values()`) and `fromValues`.
template <typename Derived>
class TypedRow {
public:
    ColumnValues columnValues() const { return Derived::descriptor().rowColumnValues(self().values()); }

    // Keys in column order; date-times as whole milliseconds since the epoch, rounded down.
    foundation::OrderedJson toJson() const
    {
        foundation::OrderedJson json = foundation::OrderedJson::object();
        const auto values = self().values();
        const auto &columns = Derived::descriptor().columns();
        for (qsizetype i = 0; i < columns.size(); ++i)
            json[columns.at(i).name.toStdString()] = jsonOf(values.at(i));
        return json;
    }

    // "ClassName(field: value, …)".
    QString toString() const
    {
        QStringList fields;
        const auto values = self().values();
        const auto &columns = Derived::descriptor().columns();
        for (qsizetype i = 0; i < columns.size(); ++i)
            fields.append(columns.at(i).name + QStringLiteral(": ") + columns.at(i).format(values.at(i)));
        return QString::fromLatin1(Derived::kClassName) + QLatin1Char('(') + fields.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

    friend bool operator==(const Derived &a, const Derived &b) { return a.values() == b.values(); }

    friend size_t qHash(const Derived &row, size_t seed = 0)
    {
        for (const auto &value : row.values())
            seed = qHashMulti(seed, hashOf(value));
        return seed;
    }

private:
    const Derived &self() const { return static_cast<const Derived &>(*this); }

    static foundation::OrderedJson jsonOf(const SqlValue &value)
    {
        return std::visit(
            [](const auto &v) -> foundation::OrderedJson {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>)
                    return nullptr;
                else if constexpr (std::is_same_v<V, QString>)
                    return v.toStdString();
                else if constexpr (std::is_same_v<V, foundation::DateTime>) {
                    const qint64 micros = v.microsecondsSinceEpoch();
                    return micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);
                } else
                    return v;
            },
            value);
    }

    static size_t hashOf(const SqlValue &value)
    {
        return std::visit(
            [](const auto &v) -> size_t {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>)
                    return 0;
                else
                    return qHash(v);
            },
            value);
    }
};

// Shared behaviour of the value sets. A value set gives its table, its class name and its column
// entries in column order (`entries()`: none for an absent entry); `rowid` comes last and is never
// written by the application.
template <typename Derived>
class TypedValueSet {
public:
    Value<qint64> rowid;

    // Every present entry, present nulls included, in column order.
    ColumnValues columnValues() const
    {
        ColumnValues result;
        const auto entries = self().entries();
        const auto &columns = Derived::descriptor().columns();
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (entries.at(i))
                result.append({columns.at(i).name, *entries.at(i)});
        }
        return result;
    }

    // "ClassName(name: Value(x), other: Value.absent(), …, rowid: …)".
    QString toString() const
    {
        QStringList fields;
        const auto entries = self().entries();
        const auto &columns = Derived::descriptor().columns();
        for (qsizetype i = 0; i < columns.size(); ++i)
            fields.append(columns.at(i).name + QStringLiteral(": ") + entryText(columns.at(i), entries.at(i)));
        fields.append(QStringLiteral("rowid: ") +
                      entryText(integerColumn("rowid", true), rowid.present() ? std::optional(rowid.toSql()) : std::nullopt));
        return QString::fromLatin1(Derived::kClassName) + QLatin1Char('(') + fields.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

    friend bool operator==(const Derived &a, const Derived &b) { return a.entries() == b.entries() && a.rowid == b.rowid; }

protected:
    template <typename T>
    static std::optional<SqlValue> entry(const Value<T> &value)
    {
        return value.present() ? std::optional(value.toSql()) : std::nullopt;
    }

private:
    const Derived &self() const { return static_cast<const Derived &>(*this); }

    static QString entryText(const ColumnDeclaration &column, const std::optional<SqlValue> &value)
    {
        return value ? QStringLiteral("Value(") + column.format(*value) + QLatin1Char(')') : QStringLiteral("Value.absent()");
    }
};

} // namespace tovrik
