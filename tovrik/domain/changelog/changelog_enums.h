#pragma once

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

// Enumerations of change entries; stored and written by value name.

// The kind of element changed.
enum class ChangelogElementType { item, label };
template <>
struct EnumInfo<ChangelogElementType> {
    static constexpr const char *typeName = "ChangelogElementType";
    static constexpr std::array<const char *, 2> names{"item", "label"};
};

// Kind of entry; this system makes only `data`.
enum class ChangelogType { data, users };
template <>
struct EnumInfo<ChangelogType> {
    static constexpr const char *typeName = "ChangelogType";
    static constexpr std::array<const char *, 2> names{"data", "users"};
};

// What was done.
enum class ChangelogModificationType { create, update, delete_, verification, printing };
template <>
struct EnumInfo<ChangelogModificationType> {
    static constexpr const char *typeName = "ChangelogModificationType";
    static constexpr std::array<const char *, 5> names{"create", "update", "delete", "verification", "printing"};
};

} // namespace tovrik
