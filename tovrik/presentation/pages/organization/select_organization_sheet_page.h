#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

namespace tovrik {

// Picking the current organisation in a sheet: "Organizations" over the organisation list, whose
// pick (or a tap on the current one) runs onClose; while sync is off the offline content instead,
// following the sync flag while open. A "Close" button stays at the bottom.
class SelectOrganizationSheetPage final : public SheetPageI {
public:
    SelectOrganizationSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                std::function<void()> onBackOverride = {});
    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

} // namespace tovrik
