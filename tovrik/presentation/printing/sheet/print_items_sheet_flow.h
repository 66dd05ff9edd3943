#pragma once

#include "tovrik/presentation/dialogs/sheets/flow/sheet_flow_i.h"

namespace tovrik {

// Printing from the navigation: choose items ("Choose items to print", several allowed, from the
// whole register), then the print page for them, one label each.
class PrintItemsSheetFlow : public SheetFlowI {
public:
    using SheetFlowI::SheetFlowI;

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

} // namespace tovrik
