/*
 * Builds the verification details page and supplies a decorator that keeps the round's resolved
 * items observed.
 */
#include "tovrik/presentation/dialogs/sheets/actions/verification_details_sheet_action.h"

#include "tovrik/application/services/verification_resolved_items.h"
#include "tovrik/presentation/dialogs/sheets/pages/scanning/verification_details_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/utils/provider_keeper.h"
#include "tovrik_ui/screen/provider_scope.h"

namespace tovrik {

tovrik_ui::PagedSheetPage VerificationDetailsSheetAction::firstPage(const SheetOpening &opening) const
{
    return VerificationDetailsSheetPage(opening.colorScheme, false, opening.close).build(opening.container);
}

tovrik_ui::SheetContentDecorator VerificationDetailsSheetAction::innerDecorator() const
{
    // Uses the scope of the caller's view, because this runs before the sheet exists;
    // SheetAction::show() has checked the view by then.
    return keepingObserved(tovrik_ui::ProviderScope::of(context()), verificationResolvedItemsProvider);
}

} // namespace tovrik
