#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"
#include "tovrik_ui/utils/icon_data.h"

namespace tovrik {

// The whole icon catalogue with `selectedIcon` marked; a tap hands the icon to `onIconSelected`.
// The back button runs `onBack`.
class IconSelectionSheetPage : public SheetPageI {
public:
    static constexpr const char *pageId = "icon_selection_sheet_page";

    IconSelectionSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                           std::function<void(const tovrik_ui::IconData &)> onIconSelected, tovrik_ui::IconData selectedIcon,
                           std::function<void()> onBack);

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

private:
    std::function<void(const tovrik_ui::IconData &)> m_onIconSelected;
    tovrik_ui::IconData m_selectedIcon;
};

} // namespace tovrik
