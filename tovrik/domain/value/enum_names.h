#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>

namespace tovrik {

// Name table of an enumeration, specialised next to each enumeration:
//   template <> struct EnumInfo<LabelType> {
//       static constexpr const char *typeName = "LabelType";
//       static constexpr std::array<const char *, 3> names{"location", "type", "tag"};
//   };
// Values are declared in the order of `names`; a value's index is its position there. JSON and
// the database carry the value name, text forms "TypeName.valueName".
template <typename E>
struct EnumInfo;

template <typename E>
concept NamedEnum = requires {
    EnumInfo<E>::typeName;
    EnumInfo<E>::names;
};

template <NamedEnum E>
constexpr std::size_t enumCount()
{
    return EnumInfo<E>::names.size();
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
    return QString::fromLatin1(EnumInfo<E>::names[static_cast<std::size_t>(value)]);
}

// The text form used in log lines ("LabelType.location").
template <NamedEnum E>
QString enumText(E value)
{
    return QString::fromLatin1(EnumInfo<E>::typeName) + u'.' + enumName(value);
}

// The value of a name, or none for an unknown name (names are compared exactly).
template <NamedEnum E>
std::optional<E> enumFromName(QStringView name)
{
    for (std::size_t i = 0; i < enumCount<E>(); ++i) {
        if (name == QLatin1String(EnumInfo<E>::names[i]))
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

} // namespace tovrik
