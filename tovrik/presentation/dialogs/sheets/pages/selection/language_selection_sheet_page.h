#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

namespace tovrik {

// The page that picks the language of the application: "System Default (<the system's language>)",
// English and Czech, the picked one with a check mark. Confirming stores the pick (none for the
// system entry) once its texts are loaded, then closes the sheet. The pick lives in
// selectionLanguageSheetStateProvider("language_selection_sheet"), set to the stored language
// right after the page is built.
class LanguageSelectionSheetPage : public SheetPageI {
public:
    static constexpr const char *pageId = "language_selection_sheet";
    static constexpr int navBarHeight = 96;

    using SheetPageI::SheetPageI;

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

} // namespace tovrik
