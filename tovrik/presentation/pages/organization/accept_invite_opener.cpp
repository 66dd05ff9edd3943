#include "tovrik/presentation/pages/organization/accept_invite_opener.h"

#include "tovrik/presentation/pages/not_built/not_built_sheet_action.h"

namespace tovrik {

// The invitation sheet comes with its own part of the application; until then its place says so.
void openAcceptInvite(QWidget *from)
{
    NotBuiltSheetAction(from, QStringLiteral("AcceptInviteSheet")).show();
}

} // namespace tovrik
