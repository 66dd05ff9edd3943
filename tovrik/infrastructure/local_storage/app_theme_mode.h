#pragma once

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

// The theme choice of the local settings: follow the platform's light or dark setting, or fix it.
ORDOVA_ENUM(AppThemeMode, system, light, dark);

} // namespace tovrik
