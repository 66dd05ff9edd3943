#pragma once

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

// Choices of the create-items form.

// What the form creates.
ORDOVA_ENUM(ItemCreationType, duplicate, one, multiple);

// How the user supplies item codes.
ORDOVA_ENUM(ItemIdEnteringType, generate, scanning, manual);

} // namespace tovrik
