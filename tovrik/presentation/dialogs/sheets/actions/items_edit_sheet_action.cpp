/*
 * Starts the items editing flow with the stored filter and ids, on the paged sheet that belongs to
 * the opening, and returns its first page.
 */
#include "tovrik/presentation/dialogs/sheets/actions/items_edit_sheet_action.h"

#include "tovrik/presentation/dialogs/sheets/flow/items_edit_sheet_flow.h"

namespace tovrik {

tovrik_ui::PagedSheetPage ItemsEditSheetAction::firstPage(const SheetOpening &opening) const
{
    return ItemsEditSheetFlow(tovrik_ui::PagedModalSheet::of(opening.sheet), opening.close, opening.colorScheme, false, m_initialFilter,
                              m_initialIds)
        .build(opening.container);
}

} // namespace tovrik
