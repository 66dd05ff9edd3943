/*
 * Starts the label editing flow on the paged sheet found from the opening's sheet and returns its
 * first page.
 */
#include "tovrik/presentation/dialogs/sheets/actions/edit_labels_sheet_action.h"

#include "tovrik/presentation/dialogs/sheets/flow/edit_label_sheet_flow.h"

namespace tovrik {

tovrik_ui::PagedSheetPage EditLabelsSheetAction::firstPage(const SheetOpening &opening) const
{
    return EditLabelSheetFlow(tovrik_ui::PagedModalSheet::of(opening.sheet), opening.close, opening.colorScheme, false).build(opening.container);
}

} // namespace tovrik
