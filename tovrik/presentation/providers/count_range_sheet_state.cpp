/*
 * Each setter copies the current record, replaces one field and sets the copy, so the other two
 * fields keep their values. The bounds are stored as given, and an empty count clears its bound.
 */
#include "tovrik/presentation/providers/count_range_sheet_state.h"

namespace tovrik {

void CountRangeSheetState::setMinCount(std::optional<int> count)
{
    CountRangeSheetStateData next = state();
    next.minCount = count;
    setState(next);
}

void CountRangeSheetState::setMaxCount(std::optional<int> count)
{
    CountRangeSheetStateData next = state();
    next.maxCount = count;
    setState(next);
}

void CountRangeSheetState::setPreset(CountFilterPreset preset)
{
    CountRangeSheetStateData next = state();
    next.preset = preset;
    setState(next);
}

} // namespace tovrik
