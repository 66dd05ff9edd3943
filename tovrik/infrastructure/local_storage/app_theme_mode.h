#pragma once

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

// The theme choice of the local settings: follow the platform's light or dark setting, or fix it.
enum class AppThemeMode { system, light, dark };
template <>
struct EnumInfo<AppThemeMode> {
    static constexpr const char *typeName = "AppThemeMode";
    static constexpr std::array<const char *, 3> names{"system", "light", "dark"};
};

} // namespace tovrik
