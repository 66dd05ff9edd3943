/*
 * Lets callers open the invitation sheet without including the sheet actions header.
 */
#include "tovrik/presentation/pages/organization/accept_invite_opener.h"

#include "tovrik/presentation/dialogs/sheets/actions/organization_sheet_actions.h"

namespace tovrik {

void openAcceptInvite(QWidget *from)
{
    AcceptInviteSheetAction(from).show();
}

} // namespace tovrik
