#include "tovrik/presentation/dialogs/sheets/actions/id_list_sheet_action.h"

#include "tovrik/presentation/pages/not_built/not_built_sheet_page.h"

namespace tovrik {

tovrik_ui::PagedSheetPage IdListSheetAction::firstPage(const SheetOpening &opening) const
{
    // The page of code cards comes with the scanning screens.
    return NotBuiltSheetPage(opening.colorScheme, false, opening.close, QStringLiteral("IdCardListSheetPage")).build(opening.container);
}

} // namespace tovrik
