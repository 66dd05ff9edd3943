/*
 * Builds the first pages of the member actions sheet and the accept-invitation sheet. Both pages
 * get the sheet's own close callback, and neither action holds a result callback, so a caller
 * learns only that the sheet has closed.
 */
#include "tovrik/presentation/dialogs/sheets/actions/organization_sheet_actions.h"

#include "tovrik/presentation/dialogs/sheets/pages/organization/accept_invite_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/organization/member_actions_sheet_page.h"

namespace tovrik {

tovrik_ui::PagedSheetPage MemberActionsSheetAction::firstPage(const SheetOpening &opening) const
{
    return MemberActionsSheetPage(opening.colorScheme, false, opening.close, m_member, m_myRole, m_organizationId).build(opening.container);
}

tovrik_ui::PagedSheetPage AcceptInviteSheetAction::firstPage(const SheetOpening &opening) const
{
    return AcceptInviteSheetPage(opening.colorScheme, false, opening.close).build(opening.container);
}

} // namespace tovrik
