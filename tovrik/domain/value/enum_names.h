#pragma once

#include "foundation/enum_names.h"

namespace tovrik {

// The enumerations of the application are declared with ORDOVA_ENUM (foundation/enum_names.h),
// which gives each its names; these functions read them.
using foundation::enumCount;
using foundation::enumFromIndex;
using foundation::enumFromName;
using foundation::enumIndex;
using foundation::enumName;
using foundation::enumNames;
using foundation::enumText;
using foundation::enumValues;
using foundation::NamedEnum;

} // namespace tovrik
