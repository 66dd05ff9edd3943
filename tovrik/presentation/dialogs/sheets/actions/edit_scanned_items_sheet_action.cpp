/*
 * Builds the scanned-items page and supplies a decorator that ties the observation of
 * resolvedScannedItemsProvider to the sheet's content.
 */
#include "tovrik/presentation/dialogs/sheets/actions/edit_scanned_items_sheet_action.h"

#include "tovrik/application/services/resolved_scanned_items_notifier.h"
#include "tovrik/presentation/dialogs/sheets/pages/scanning/edit_scanned_items_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/utils/provider_keeper.h"
#include "tovrik_ui/screen/provider_scope.h"

namespace tovrik {

tovrik_ui::PagedSheetPage EditScannedItemsSheetAction::firstPage(const SheetOpening &opening) const
{
    return EditScannedItemsSheetPage(opening.colorScheme, false, opening.close).build(opening.container);
}

tovrik_ui::SheetContentDecorator EditScannedItemsSheetAction::innerDecorator() const
{
    // The provider scope is looked up from the action's context view, not from the sheet.
    return keepingObserved(tovrik_ui::ProviderScope::of(context()), resolvedScannedItemsProvider);
}

} // namespace tovrik
