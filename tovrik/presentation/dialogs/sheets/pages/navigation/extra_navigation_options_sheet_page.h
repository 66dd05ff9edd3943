#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

namespace tovrik {

// The menu of the narrow layout: every destination in two sections, "Main" (items, scanning,
// printing, settings) and "Others" (labels, multi-item editing, organisation history, bulk
// insert, documentation, and the account entries by whether a session is stored). Some entries
// open their next page inside this sheet, others close it and navigate.
class ExtraNavigationOptionsSheetPage : public SheetPageI {
public:
    static constexpr const char *pageId = "extra_navigation_options_sheet";
    // How long after the sheet closed the organisation history opens.
    static constexpr int historyAfterCloseMs = 150;

    using SheetPageI::SheetPageI;

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

} // namespace tovrik
