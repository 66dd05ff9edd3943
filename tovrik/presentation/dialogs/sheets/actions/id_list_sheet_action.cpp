/*
 * Hands the stored title, codes and copy callback to the card list page and builds it as the
 * sheet's first page.
 */
#include "tovrik/presentation/dialogs/sheets/actions/id_list_sheet_action.h"

#include "tovrik/presentation/dialogs/sheets/pages/scanning/id_card_list_sheet_page.h"

namespace tovrik {

tovrik_ui::PagedSheetPage IdListSheetAction::firstPage(const SheetOpening &opening) const
{
    return IdCardListSheetPage(opening.colorScheme, false, opening.close, m_title, m_codes, m_onCopied).build(opening.container);
}

} // namespace tovrik
