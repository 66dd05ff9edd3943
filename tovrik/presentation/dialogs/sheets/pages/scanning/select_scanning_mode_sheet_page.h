#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

namespace tovrik {

// Where scanning starts (pushed onto the navigation options sheet), a generic option page:
// scanning items to edit them, or verifying items. A tap marks a mode (kept in
// scanningModeProvider, scan at first); "Choose" opens it:
//   - scan: closes the sheet and opens the scanning page above the items page;
//   - verify with a stored round: closes the sheet and opens the verify page above the items page;
//   - verify without one: asks on this sheet how to choose the items (by filter or by hand), starts
//     a round of those items and then opens the verify page. Choosing no item by hand starts
//     nothing and returns to that question.
class SelectScanningModeSheetPage : public SheetPageI {
public:
    using SheetPageI::SheetPageI;

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

} // namespace tovrik
