#pragma once

// The locale's date texts by skeleton live in foundation, so the kit formats with them too.
#include "foundation/date_skeleton_format.h"

namespace tovrik {

using foundation::formatDateSkeleton;

} // namespace tovrik
