#pragma once

#include "tovrik/domain/filters/filter_presets.h"

#include "foundation/providers/family.h"

#include <optional>

namespace tovrik {

// What the count range sheet has chosen so far. Replaced whole on every change.
struct CountRangeSheetStateData {
    std::optional<int> maxCount{};
    std::optional<int> minCount{};
    std::optional<CountFilterPreset> preset{};

    friend bool operator==(const CountRangeSheetStateData &, const CountRangeSheetStateData &) = default;
};

// The state of the count range sheet, kept for the whole run under "count_range_selection_sheet";
// the sheet resets it on every opening.
class CountRangeSheetState : public foundation::Notifier<CountRangeSheetStateData> {
public:
    CountRangeSheetStateData build(foundation::Ref &) override { return {}; }

    void setMinCount(std::optional<int> count);
    void setMaxCount(std::optional<int> count);
    void setPreset(CountFilterPreset preset);
};

extern const foundation::NotifierFamilyProvider<CountRangeSheetState, QString> countRangeSheetStateProvider;

} // namespace tovrik
