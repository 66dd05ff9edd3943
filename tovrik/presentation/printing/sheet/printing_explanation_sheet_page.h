#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

namespace tovrik {

// "What are label prints for?": what labels are for, four typical uses and a tip. No actions; the
// back button returns to the print page.
class PrintingExplanationSheetPage final : public SheetPageI {
public:
    static constexpr const char *pageId = "printing_explanation_sheet_page";

    PrintingExplanationSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose);

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

} // namespace tovrik
