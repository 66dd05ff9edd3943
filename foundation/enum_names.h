#pragma once

// Enumerations declared once, with their names.
//
//   ORDOVA_ENUM(LabelType, location, type, tag);
//
// declares `enum class LabelType { location, type, tag }` together with its name table, which
// the functions below find through the enumeration's own namespace (argument-dependent lookup):
//
//   enumName(LabelType::tag)            "tag"  (JSON, the database and files carry value names)
//   enumText(LabelType::tag)            "LabelType.tag"  (log lines)
//   enumFromName<LabelType>(u"tag")     the value; none for an unknown name (compared exactly)
//   enumIndex(LabelType::tag)           2, the value's position in the declaration
//   enumFromIndex<LabelType>(2)         the value; none for an index out of range
//   enumCount<LabelType>(), enumValues<LabelType>(), enumNames<LabelType>()
//
// Rules: write it at namespace scope (in the namespace the enumeration belongs to); the values
// take no initialisers (an index is the position); a value whose name is a C++ keyword is written
// with a trailing underscore, which its name drops (`delete_` is "delete"). ORDOVA_ENUM_OF takes an
// underlying type: ORDOVA_ENUM_OF(ArgKind, quint8, number, text). Code in another namespace
// brings the functions in with `using foundation::enumName;` (and the others it needs).

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace foundation {

namespace enum_detail {

template <std::size_t N>
struct Table {
    std::string_view typeName;
    std::array<std::string_view, N> names;
};

constexpr std::size_t countNames(std::string_view list)
{
    std::size_t count = 1;
    for (const char c : list)
        count += c == ',' ? 1 : 0;
    return count;
}

constexpr bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// "location, type,\n tag" -> {"location", "type", "tag"}; a trailing underscore is dropped.
template <std::size_t N>
constexpr Table<N> makeTable(std::string_view typeName, std::string_view list)
{
    Table<N> table{typeName, {}};
    std::size_t index = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= list.size(); ++i) {
        if (i < list.size() && list[i] != ',')
            continue;
        std::size_t first = start;
        std::size_t last = i;
        while (first < last && isBlank(list[first]))
            ++first;
        while (last > first && isBlank(list[last - 1]))
            --last;
        if (last > first && list[last - 1] == '_')
            --last;
        table.names[index++] = list.substr(first, last - first);
        start = i + 1;
    }
    return table;
}

} // namespace enum_detail

// An enumeration declared with ORDOVA_ENUM.
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { ordovaEnumTable(value); };

template <NamedEnum E>
inline constexpr auto kEnumTable = ordovaEnumTable(E{});

template <NamedEnum E>
constexpr std::size_t enumCount()
{
    return kEnumTable<E>.names.size();
}

template <NamedEnum E>
constexpr int enumIndex(E value)
{
    return static_cast<int>(value);
}

template <NamedEnum E>
constexpr std::array<E, enumCount<E>()> enumValues()
{
    std::array<E, enumCount<E>()> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<E>(i);
    return values;
}

// The value name ("location").
template <NamedEnum E>
QString enumName(E value)
{
    const std::string_view name = kEnumTable<E>.names[static_cast<std::size_t>(value)];
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The text form of log lines ("LabelType.location").
template <NamedEnum E>
QString enumText(E value)
{
    const std::string_view type = kEnumTable<E>.typeName;
    return QString::fromLatin1(type.data(), static_cast<qsizetype>(type.size())) + u'.' + enumName(value);
}

// Every value's name, in declaration order.
template <NamedEnum E>
QStringList enumNames()
{
    QStringList names;
    for (const E value : enumValues<E>())
        names.append(enumName(value));
    return names;
}

// The value of a name, or none for an unknown name (names are compared exactly).
template <NamedEnum E>
std::optional<E> enumFromName(QStringView name)
{
    for (std::size_t i = 0; i < enumCount<E>(); ++i) {
        const std::string_view candidate = kEnumTable<E>.names[i];
        if (name == QLatin1String(candidate.data(), static_cast<qsizetype>(candidate.size())))
            return static_cast<E>(i);
    }
    return std::nullopt;
}

// The value at an index, or none when the index is out of range.
template <NamedEnum E>
std::optional<E> enumFromIndex(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= enumCount<E>())
        return std::nullopt;
    return static_cast<E>(index);
}

} // namespace foundation

#define ORDOVA_ENUM(Name, ...) ORDOVA_ENUM_OF(Name, int, __VA_ARGS__)

#define ORDOVA_ENUM_OF(Name, Underlying, ...)                                                                          \
    enum class Name : Underlying { __VA_ARGS__ };                                                                      \
    [[maybe_unused]] constexpr auto ordovaEnumTable(Name)                                                              \
    {                                                                                                                  \
        constexpr std::size_t count = ::foundation::enum_detail::countNames(#__VA_ARGS__);                             \
        return ::foundation::enum_detail::makeTable<count>(#Name, #__VA_ARGS__);                                       \
    }                                                                                                                  \
    static_assert(true, "")
