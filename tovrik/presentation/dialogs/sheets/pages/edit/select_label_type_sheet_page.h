#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

namespace tovrik {

// The first page of the label editing flow, a generic option page: which labels to edit,
// locations, types or tags. A tap marks a kind (kept in selectedLabelTypeProvider, location at
// first); "Choose" hands it on.
class SelectLabelTypeSheetPage : public SheetPageI {
public:
    SelectLabelTypeSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                             std::function<void(LabelType)> onTypeSelected);

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

private:
    std::function<void(LabelType)> m_onTypeSelected;
};

} // namespace tovrik
