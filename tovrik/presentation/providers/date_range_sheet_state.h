#pragma once

#include "tovrik/domain/filters/date_filter_preset.h"

#include "foundation/date_time.h"
#include "foundation/providers/family.h"

#include <optional>

namespace tovrik {

// What a date range sheet has chosen so far: the two bounds and the preset (of the sheet's own
// field, or of another field left over from an earlier sheet). Replaced whole on every change.
struct DateRangeSheetStateData {
    std::optional<foundation::DateTime> afterDate{};
    std::optional<foundation::DateTime> beforeDate{};
    std::optional<DateFilterPreset> preset{};

    friend bool operator==(const DateRangeSheetStateData &, const DateRangeSheetStateData &) = default;
};

// The state of one date range sheet, kept for the whole run under the sheet's key
// ("date_range_selection_sheet", "changelog_date_selection_sheet"); the sheet resets it on every
// opening. Besides the three setters, setState replaces the whole record.
class DateRangeSheetState : public foundation::Notifier<DateRangeSheetStateData> {
public:
    DateRangeSheetStateData build(foundation::Ref &) override { return {}; }

    void setPreset(const DateFilterPreset &preset);
    void setAfterDate(const std::optional<foundation::DateTime> &date);
    void setBeforeDate(const std::optional<foundation::DateTime> &date);
};

extern const foundation::NotifierFamilyProvider<DateRangeSheetState, QString> dateRangeSheetStateProvider;

} // namespace tovrik
