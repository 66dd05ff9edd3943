/*
 * Turns values into log text through one overload set, textValue, which calls itself for the
 * contents of optionals, lists, sets and maps. TextForm uses it to add named fields one after
 * another, and its text is read with str() at the end. A type without an overload of its own falls
 * to the general template, which picks a form by kind of type and finally relies on the type's
 * toString().
 */
#pragma once

#include "tovrik/domain/value/enum_names.h"
#include "tovrik/domain/value/ordered_map.h"
#include "tovrik/domain/value/ordered_set.h"

#include "foundation/date_time.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <optional>
#include <type_traits>

namespace tovrik {

// Text forms of domain values, used in log lines only: texts unquoted, absent values as "null",
// enumeration values as "TypeName.valueName", date-times in their log form, lists in square
// brackets, sets and maps in braces, records by their own toString().

template <typename T>
QString textValue(const T &value);
// The container overloads are declared ahead of all definitions so that nested values, such as a
// list of optional integers, find them: Qt and standard types do not bring this namespace into
// argument-dependent lookup.
template <typename T>
QString textValue(const std::optional<T> &value);
template <typename T>
QString textValue(const QList<T> &value);
template <typename T>
QString textValue(const OrderedSet<T> &value);
template <typename K, typename V>
QString textValue(const OrderedMap<K, V> &value);

inline QString textValue(const QString &value) { return value; }
inline QString textValue(const char *value) { return QString::fromUtf8(value); }
// Without this overload a bool would reach the integral branch of the general template and print
// as 1 or 0.
inline QString textValue(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
inline QString textValue(const foundation::DateTime &value) { return value.toText(); }

template <typename T>
QString textValue(const T &value)
{
    // The enumeration test comes first, and only the chosen branch is compiled, so a number needs
    // no toString(). Floating-point values get QString::number's default six significant digits:
    // 1234567.0 gives "1.23457e+06".
    if constexpr (NamedEnum<T>)
        return enumText(value);
    else if constexpr (std::is_integral_v<T>)
        return QString::number(value);
    else if constexpr (std::is_floating_point_v<T>)
        return QString::number(value);
    else
        return value.toString();
}

template <typename T>
QString textValue(const std::optional<T> &value)
{
    return value ? textValue(*value) : QStringLiteral("null");
}

template <typename T>
QString textValue(const QList<T> &value)
{
    QStringList parts;
    for (const T &element : value)
        parts.append(textValue(element));
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
}

template <typename T>
QString textValue(const OrderedSet<T> &value)
{
    // Follows insertion order, so two sets that compare equal can give different texts.
    QStringList parts;
    for (const T &member : value)
        parts.append(textValue(member));
    return u'{' + parts.join(QStringLiteral(", ")) + u'}';
}

template <typename K, typename V>
QString textValue(const OrderedMap<K, V> &value)
{
    QStringList parts;
    value.forEach([&parts](const K &key, const V &v) { parts.append(textValue(key) + QStringLiteral(": ") + textValue(v)); });
    return u'{' + parts.join(QStringLiteral(", ")) + u'}';
}

// Builds "TypeName(field: value, other: value)".
class TextForm {
public:
    explicit TextForm(const char *typeName) : m_text(QString::fromLatin1(typeName) + u'(') {}

    template <typename T>
    TextForm &field(const char *name, const T &value)
    {
        // The separator goes before each field but the first: fields id = 5 and on = true give
        // "Item(id: 5, on: true".
        if (m_hasField)
            m_text += QStringLiteral(", ");
        m_text += QString::fromLatin1(name) + QStringLiteral(": ") + textValue(value);
        m_hasField = true;
        return *this;
    }

    // Closes the parenthesis on a copy, so m_text stays open for further fields.
    QString str() const { return m_text + u')'; }

private:
    QString m_text;
    bool m_hasField = false;
};

} // namespace tovrik
