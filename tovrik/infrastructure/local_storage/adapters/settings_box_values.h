#pragma once

#include "tovrik/domain/value/ordered_map.h"
#include "tovrik/domain/value/ordered_set.h"
#include "tovrik/infrastructure/local_storage/box_errors.h"
#include "tovrik/infrastructure/local_storage/box_value.h"

#include <limits>
#include <optional>

// Conversions between the domain's field types and the box store's values, for the settings
// adapters. Absent values become null.
namespace tovrik::box_values {

inline BoxValue text(const std::optional<QString> &value)
{
    return value ? BoxValue::text(*value) : BoxValue();
}

inline BoxValue dateTime(const std::optional<foundation::DateTime> &value)
{
    return value ? BoxValue::dateTime(*value) : BoxValue();
}

inline BoxValue texts(const std::optional<QStringList> &value)
{
    return value ? BoxValue::textList(*value) : BoxValue();
}

inline BoxValue integer(const std::optional<int> &value)
{
    return value ? BoxValue::integer(*value) : BoxValue();
}

inline BoxValue flag(const std::optional<bool> &value)
{
    return value ? BoxValue::flag(*value) : BoxValue();
}

// A value of a registered type (a nested record or an enumeration member).
template <typename T>
BoxValue object(const std::optional<T> &value)
{
    return value ? BoxValue::object(*value) : BoxValue();
}

// A list of values of a registered type, each tagged with its type id.
template <typename T>
BoxValue objects(const QList<T> &values)
{
    QList<BoxValue> list;
    list.reserve(values.size());
    for (const T &value : values)
        list.append(BoxValue::object(value));
    return BoxValue::valueList(std::move(list));
}

template <typename T>
BoxValue objects(const std::optional<QList<T>> &values)
{
    return values ? objects(*values) : BoxValue();
}

inline BoxValue textSet(const OrderedSet<QString> &set)
{
    return BoxValue::textSet(set.values());
}

inline BoxValue textIntMap(const OrderedMap<QString, int> &map)
{
    BoxValue::TextIntEntries entries;
    map.forEach([&entries](const QString &key, int value) { entries.append({key, value}); });
    return BoxValue::textIntMap(entries);
}

inline OrderedSet<QString> toOrderedSet(const QStringList &members)
{
    return OrderedSet<QString>::fromRange(members);
}

inline OrderedMap<QString, int> toOrderedMap(const BoxValue::TextIntEntries &entries)
{
    OrderedMap<QString, int> map;
    for (const auto &[key, value] : entries) {
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            throw BoxTypeConversionError(QStringLiteral("The count %1 is out of range").arg(value));
        map.insert(key, static_cast<int>(value));
    }
    return map;
}

} // namespace tovrik::box_values
