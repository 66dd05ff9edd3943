#pragma once

#include "tovrik/domain/value/enum_names.h"
#include "tovrik/domain/value/ordered_map.h"
#include "tovrik/domain/value/ordered_set.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstddef>
#include <optional>
#include <variant>

namespace tovrik {

// Hashes consistent with the value equality of domain records: lists by their elements in order,
// sets and maps by their contents whatever the order, absent values apart from every present one.
// Every record declares `friend size_t qHash(const Record &, size_t seed = 0)` built with
// recordHash(), so that equal records hash alike and records can key hash containers.

inline std::size_t hashCombine(std::size_t seed, std::size_t h)
{
    return seed ^ (h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

template <typename T>
std::size_t valueHash(const T &value, std::size_t seed = 0);
template <typename T>
std::size_t valueHash(const std::optional<T> &value, std::size_t seed = 0);
template <typename T>
std::size_t valueHash(const QList<T> &value, std::size_t seed = 0);
template <typename T>
std::size_t valueHash(const OrderedSet<T> &value, std::size_t seed = 0);
template <typename K, typename V>
std::size_t valueHash(const OrderedMap<K, V> &value, std::size_t seed = 0);
template <typename... Ts>
std::size_t valueHash(const std::variant<Ts...> &value, std::size_t seed = 0);

template <typename T>
std::size_t valueHash(const T &value, std::size_t seed)
{
    // Qt's overloads by name: a qHash of this namespace declared earlier (ErrorMessage's) would
    // hide them from the plain lookup.
    using ::qHash;
    if constexpr (NamedEnum<T>)
        return qHash(enumIndex(value), seed);
    else
        return qHash(value, seed);
}

template <typename T>
std::size_t valueHash(const std::optional<T> &value, std::size_t seed)
{
    return value ? hashCombine(seed, valueHash(*value, 1)) : hashCombine(seed, 0);
}

template <typename T>
std::size_t valueHash(const QList<T> &value, std::size_t seed)
{
    std::size_t h = hashCombine(seed, static_cast<std::size_t>(value.size()));
    for (const T &element : value)
        h = hashCombine(h, valueHash(element));
    return h;
}

template <typename T>
std::size_t valueHash(const OrderedSet<T> &value, std::size_t seed)
{
    std::size_t sum = 0;
    for (const T &member : value)
        sum += valueHash(member);
    return hashCombine(seed, sum);
}

template <typename K, typename V>
std::size_t valueHash(const OrderedMap<K, V> &value, std::size_t seed)
{
    std::size_t sum = 0;
    value.forEach([&sum](const K &key, const V &v) { sum += hashCombine(valueHash(key), valueHash(v)); });
    return hashCombine(seed, sum);
}

template <typename... Ts>
std::size_t valueHash(const std::variant<Ts...> &value, std::size_t seed)
{
    return std::visit(
        [&](const auto &held) { return hashCombine(hashCombine(seed, value.index()), valueHash(held)); },
        value);
}

// The hash of a record: its type name, then every field in declaration order.
template <typename... Fields>
std::size_t recordHash(const char *typeName, std::size_t seed, const Fields &...fields)
{
    std::size_t h = hashCombine(seed, qHash(QLatin1String(typeName)));
    ((h = hashCombine(h, valueHash(fields))), ...);
    return h;
}

} // namespace tovrik
