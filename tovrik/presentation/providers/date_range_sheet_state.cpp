/*
 * Each setter changes one field in a copy of the current record and hands the copy to setState. An
 * empty date clears its bound, and setting a bound leaves the preset as it was.
 */
#include "tovrik/presentation/providers/date_range_sheet_state.h"

namespace tovrik {

void DateRangeSheetState::setPreset(const DateFilterPreset &preset)
{
    DateRangeSheetStateData next = state();
    next.preset = preset;
    setState(next);
}

void DateRangeSheetState::setAfterDate(const std::optional<foundation::DateTime> &date)
{
    DateRangeSheetStateData next = state();
    next.afterDate = date;
    setState(next);
}

void DateRangeSheetState::setBeforeDate(const std::optional<foundation::DateTime> &date)
{
    DateRangeSheetStateData next = state();
    next.beforeDate = date;
    setState(next);
}

} // namespace tovrik
