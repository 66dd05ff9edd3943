#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

#include <functional>

namespace tovrik {

// The page that picks the theme: System, Light or Dark, the stored one marked. A tap stores the
// theme (without waiting) and calls `onSelected`, which closes the sheet; there is no confirm step.
class ThemeSelectionSheetPage : public SheetPageI {
public:
    static constexpr const char *pageId = "theme_selection_sheet";
    static constexpr int navBarHeight = 72;

    ThemeSelectionSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                            std::function<void()> onSelected, std::function<void()> onBackOverride = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

private:
    std::function<void()> m_onSelected;
};

} // namespace tovrik
