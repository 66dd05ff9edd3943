#pragma once

#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/label_selection_i.h"

namespace tovrik {

// The search page of a labels selection: a search field (focused, empty at first) above the
// labels. While the text is blank they show as the tree; otherwise as a flat list of the labels
// whose name, or the name of one of whose ancestors, contains the text (ignoring case). A tap
// toggles the label and, in single-select mode, confirms it at once. Going back clears the text.
class LabelsSelectionSearchSheetPage : public LabelSelectionI {
public:
    static constexpr const char *pageId = "labels_selection_search_sheet_page";

    explicit LabelsSelectionSearchSheetPage(LabelSelectionConfig config) : LabelSelectionI(std::move(config), true) {}

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

} // namespace tovrik
