/*
 * Builds the organisation selection page from the sheet's opening, giving it the sheet's own close
 * callback and no result callback.
 */
#include "tovrik/presentation/dialogs/sheets/actions/select_organization_sheet_action.h"

#include "tovrik/presentation/pages/organization/select_organization_sheet_page.h"

namespace tovrik {

tovrik_ui::PagedSheetPage SelectOrganizationSheetAction::firstPage(const SheetOpening &opening) const
{
    return SelectOrganizationSheetPage(opening.colorScheme, false, opening.close).build(opening.container);
}

} // namespace tovrik
