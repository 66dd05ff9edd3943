#pragma once

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

// The date field of the items filter that a date range sheet edits.
ORDOVA_ENUM(DateRangeSelectionSheetType, expiration, verification, lastModified, created, lastPrinted);

} // namespace tovrik
