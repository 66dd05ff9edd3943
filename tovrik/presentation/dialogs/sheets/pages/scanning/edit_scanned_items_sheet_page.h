#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

namespace tovrik {

// The scanned codes resolved against the register: the found items (with the scan counts of
// items with shared pieces, which can be written to the item as its count) and the codes that
// match no item. Each entry can be unselected (taken out of the tally); the header's menu and
// "Unselect all" empty the tally; the found-items card's menu unselects all found items (keeping
// the unrecognised codes) or opens the group actions on them. Changes act on the items at once.
class EditScannedItemsSheetPage : public SheetPageI {
public:
    static constexpr const char *pageId = "edit_scanned_items_sheet_page";

    using SheetPageI::SheetPageI;

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

} // namespace tovrik
