/*
 * Builds the sheet's first page from the stored item id and the colour scheme, close callback and
 * container of the opening.
 */
#include "tovrik/presentation/dialogs/sheets/actions/edit_item_sheet_action.h"

#include "tovrik/presentation/dialogs/sheets/pages/edit/item_edit_sheet_page.h"

namespace tovrik {

tovrik_ui::PagedSheetPage EditItemSheetAction::firstPage(const SheetOpening &opening) const
{
    return ItemEditSheetPage(opening.colorScheme, false, opening.close, m_itemId).build(opening.container);
}

} // namespace tovrik
