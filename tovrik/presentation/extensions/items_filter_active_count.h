#pragma once

#include "tovrik/domain/filters/items_filter.h"

namespace tovrik {

// How many filters of `filter` are active (0 to 12), as the filter button and the chips count
// them: each non-empty list of locations, types, tags, users and instance types; each preset that
// is not `none` (expiration, verification, last modified, created, last printed, count); and one
// for a view other than the default (not sorted by last change, ascending, or showing all). The
// search text, the id lists, raw bounds without their preset and includeDescendants count nothing.
int activeCount(const ItemsFilter &filter);

} // namespace tovrik
