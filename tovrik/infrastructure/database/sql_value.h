#pragma once

#include "foundation/date_time.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <variant>

namespace tovrik {

// One column value of the typed layer: null, text (also a stored enumeration's name), integer,
// boolean or date-time.
using SqlValue = std::variant<std::monostate, QString, qint64, bool, foundation::DateTime>;

inline bool isNull(const SqlValue &value) { return std::holds_alternative<std::monostate>(value); }

// Column values keyed by column name, in column order.
using ColumnValues = QList<QPair<QString, SqlValue>>;

inline SqlValue toSqlValue(const QString &value) { return value; }
inline SqlValue toSqlValue(qint64 value) { return value; }
inline SqlValue toSqlValue(bool value) { return value; }
inline SqlValue toSqlValue(const foundation::DateTime &value) { return value; }
template <typename T>
SqlValue toSqlValue(const std::optional<T> &value)
{
    return value ? toSqlValue(*value) : SqlValue();
}

template <typename T>
T fromSqlValue(const SqlValue &value)
{
    return std::get<T>(value);
}

template <typename T>
std::optional<T> optionalFromSqlValue(const SqlValue &value)
{
    if (isNull(value))
        return std::nullopt;
    return std::get<T>(value);
}

// One entry of a value set: absent, or present with a value or with null.
template <typename T>
class Value {
public:
    Value() = default;
    Value(std::nullopt_t) : m_present(true) {}
    template <typename U>
        requires std::constructible_from<T, U> && (!std::same_as<std::remove_cvref_t<U>, Value>)
    Value(U &&value) : m_present(true), m_value(T(std::forward<U>(value)))
    {
    }
    template <typename U>
    Value(const std::optional<U> &value) : m_present(true)
    {
        if (value)
            m_value = T(*value);
    }

    static Value absent() { return Value(); }

    bool present() const { return m_present; }
    // The value of a present entry; none for an absent entry or a present null.
    const std::optional<T> &value() const { return m_value; }

    SqlValue toSql() const { return m_value ? toSqlValue(*m_value) : SqlValue(); }

    friend bool operator==(const Value &, const Value &) = default;

private:
    bool m_present = false;
    std::optional<T> m_value;
};

} // namespace tovrik
