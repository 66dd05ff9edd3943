#pragma once

#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/label_selection_i.h"

namespace tovrik {

// The main page of a labels selection: the labels of one kind as a tree (every level expanded,
// the config's leading row above it). A tap toggles a label; the choose bar hands the selection
// to the host. Each time the page is built it starts again from the config's initial ids. The
// header shows the chosen labels' count (opening the chosen labels), a menu with the search and,
// when offered, creating a label, and the close button.
class LabelsSelectionSheetPage : public LabelSelectionI {
public:
    static constexpr const char *pageId = "labels_selection_sheet_page";

    explicit LabelsSelectionSheetPage(LabelSelectionConfig config, bool canBack = true) : LabelSelectionI(std::move(config), canBack) {}

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

} // namespace tovrik
