/*
 * Builds the page of navigation options, handing it the sheet's colours and close callback;
 * nothing is reported back to the caller.
 */
#include "tovrik/presentation/dialogs/sheets/actions/show_extra_navigation_options_sheet_action.h"

#include "tovrik/presentation/dialogs/sheets/pages/navigation/extra_navigation_options_sheet_page.h"

namespace tovrik {

tovrik_ui::PagedSheetPage ShowExtraNavigationOptionsSheetAction::firstPage(const SheetOpening &opening) const
{
    return ExtraNavigationOptionsSheetPage(opening.colorScheme, false, opening.close).build(opening.container);
}

} // namespace tovrik
