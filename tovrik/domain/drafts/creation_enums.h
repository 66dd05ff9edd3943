#pragma once

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

// Choices of the create-items form.

// What the form creates.
enum class ItemCreationType { duplicate, one, multiple };
template <>
struct EnumInfo<ItemCreationType> {
    static constexpr const char *typeName = "ItemCreationType";
    static constexpr std::array<const char *, 3> names{"duplicate", "one", "multiple"};
};

// How the user supplies item codes.
enum class ItemIdEnteringType { generate, scanning, manual };
template <>
struct EnumInfo<ItemIdEnteringType> {
    static constexpr const char *typeName = "ItemIdEnteringType";
    static constexpr std::array<const char *, 3> names{"generate", "scanning", "manual"};
};

} // namespace tovrik
