#pragma once

#include "tovrik/domain/states/feature_enums.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

namespace tovrik {

// How to choose the items of a new verification round, a generic option page: by locations,
// types and tags, or by hand. A tap marks a way (kept in verificationSelectionModeProvider, by
// filter at first); "Choose" hands it on.
class SelectVerificationModeSheetPage : public SheetPageI {
public:
    SelectVerificationModeSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                    std::function<void(VerificationSelectionMode)> onSelected);

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

private:
    std::function<void(VerificationSelectionMode)> m_onSelected;
};

} // namespace tovrik
