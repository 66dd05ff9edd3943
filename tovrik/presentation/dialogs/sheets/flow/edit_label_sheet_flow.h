#pragma once

#include "tovrik/presentation/dialogs/sheets/flow/sheet_flow_i.h"

namespace tovrik {

// The label editing flow: choose the kind of labels, pick labels in their tree, then edit the one
// label picked or act on several at once (move, delete, show their items).
class EditLabelSheetFlow : public SheetFlowI {
public:
    using SheetFlowI::SheetFlowI;

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

} // namespace tovrik
