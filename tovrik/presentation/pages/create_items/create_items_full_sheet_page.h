#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

namespace tovrik {

// The create-items form as a page of a sheet (from a window width of 768): the header with the
// "Duplicate from existing" and "Unselect" menu, and the form, whose pickers (labels, the item to
// copy, the organisation) open as further pages of the same sheet. The page comes back at the
// scroll position it was left at, until a creation puts it back at the top.
class CreateItemsFullSheetPage : public SheetPageI {
public:
    static constexpr const char *pageId = "create_items_full_sheet_page";
    // The sheet id under which the item to copy is chosen.
    static constexpr const char *duplicateSelectionSheetId = "item_selection_sheet";
    // The sheet id of the labels chosen for the form.
    static constexpr const char *labelSelectionSheetId = "label_selection_sheet";
    // How long a restored position is protected from the scroll events of the restoring itself.
    static constexpr int restoreSettleMs = 500;

    using SheetPageI::SheetPageI;

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

} // namespace tovrik
