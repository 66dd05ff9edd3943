#pragma once

#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/label_selection_i.h"

namespace tovrik {

// The chosen labels of a labels selection as a flat list in tree order; a tap removes a label
// from the selection, "Unselect all" empties it.
class LabelsSelectionSelectedSheetPage : public LabelSelectionI {
public:
    static constexpr const char *pageId = "labels_selection_selected_sheet_page";

    explicit LabelsSelectionSelectedSheetPage(LabelSelectionConfig config) : LabelSelectionI(std::move(config), true) {}

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

} // namespace tovrik
