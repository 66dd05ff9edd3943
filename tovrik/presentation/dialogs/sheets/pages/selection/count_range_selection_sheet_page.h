#pragma once

#include "tovrik/domain/filters/filter_presets.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

#include <optional>

namespace tovrik {

// Restricts the items filter by count: four presets that hand their fixed bounds to onConfirm
// at once, and a custom range of a minimum and a maximum entered through the count picker. It
// only chooses: storing the result and returning to the caller's page are the caller's. Pushed
// onto an open sheet (it can always go back).
class CountRangeSelectionSheetPage : public SheetPageI {
public:
    using OnConfirm = std::function<void(std::optional<int> minCount, std::optional<int> maxCount, CountFilterPreset countPreset)>;

    static constexpr const char *pageId = "count_range_selection_sheet_page";
    static constexpr const char *stateKey = "count_range_selection_sheet";

    CountRangeSelectionSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, std::function<void()> onClose, CountFilterPreset initialPreset,
                                 std::optional<int> initialMinCount, std::optional<int> initialMaxCount, OnConfirm onConfirm,
                                 std::function<void()> onBackOverride = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

    // The bounds a preset stands for ("Empty (0)": 0 to 0; "Low (≤2)": up to 2; "Below 5": up to
    // 5; "Below 10": up to 10, the maximum being inclusive); none for `none` and `custom`.
    static std::pair<std::optional<int>, std::optional<int>> presetBounds(CountFilterPreset preset);

private:
    CountFilterPreset m_initialPreset;
    std::optional<int> m_initialMin;
    std::optional<int> m_initialMax;
    OnConfirm m_onConfirm;
};

} // namespace tovrik
