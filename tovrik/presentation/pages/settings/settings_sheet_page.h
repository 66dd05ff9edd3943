#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

namespace tovrik {

// The settings as a sheet page (opened from the desktop sidebar and the navigation options sheet):
// the header titled "Settings" with its close button over the settings on `sheetBackground`.
// Theme and language are pushed into this sheet; logs, the feature tour and enable sync close it
// first.
class SettingsSheetPage final : public SheetPageI {
public:
    static constexpr const char *pageId = "settings_sheet_page";

    SettingsSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                      std::function<void()> onBackOverride = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

} // namespace tovrik
