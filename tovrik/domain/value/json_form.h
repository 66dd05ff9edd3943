#pragma once

#include "tovrik/domain/value/enum_names.h"
#include "tovrik/domain/value/ordered_map.h"
#include "tovrik/domain/value/ordered_set.h"

#include "foundation/date_time.h"
#include "foundation/ordered_json.h"

#include <QList>
#include <QString>

#include <optional>
#include <type_traits>

namespace tovrik {

using Json = foundation::OrderedJson;

// JSON forms of domain values: texts as UTF-8 strings, absent values as null, enumeration values
// by value name, date-times as ISO-8601 text, lists and sets as arrays, maps as objects in key
// order, records by their own toJson().

template <typename T>
Json jsonValue(const T &value);
template <typename T>
Json jsonValue(const std::optional<T> &value);
template <typename T>
Json jsonValue(const QList<T> &value);
template <typename T>
Json jsonValue(const OrderedSet<T> &value);
template <typename V>
Json jsonValue(const OrderedMap<QString, V> &value);

inline Json jsonValue(const QString &value) { return value.toStdString(); }
inline Json jsonValue(bool value) { return value; }
inline Json jsonValue(const foundation::DateTime &value) { return value.toIsoString().toStdString(); }

template <typename T>
Json jsonValue(const T &value)
{
    if constexpr (NamedEnum<T>)
        return enumName(value).toStdString();
    else if constexpr (std::is_arithmetic_v<T>)
        return value;
    else
        return value.toJson();
}

template <typename T>
Json jsonValue(const std::optional<T> &value)
{
    return value ? jsonValue(*value) : Json(nullptr);
}

template <typename T>
Json jsonValue(const QList<T> &value)
{
    Json array = Json::array();
    for (const T &element : value)
        array.push_back(jsonValue(element));
    return array;
}

template <typename T>
Json jsonValue(const OrderedSet<T> &value)
{
    Json array = Json::array();
    for (const T &member : value)
        array.push_back(jsonValue(member));
    return array;
}

template <typename V>
Json jsonValue(const OrderedMap<QString, V> &value)
{
    Json object = Json::object();
    value.forEach([&object](const QString &key, const V &v) { object[key.toStdString()] = jsonValue(v); });
    return object;
}

// Builds a JSON object whose keys keep the order in which they are added.
class JsonForm {
public:
    template <typename T>
    JsonForm &field(const char *name, const T &value)
    {
        m_json[name] = jsonValue(value);
        return *this;
    }

    Json json() const { return m_json; }

private:
    Json m_json = Json::object();
};

} // namespace tovrik
