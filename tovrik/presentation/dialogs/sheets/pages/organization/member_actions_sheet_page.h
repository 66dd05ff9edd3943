#pragma once

#include "tovrik/domain/entities/member_user.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

#include <functional>

namespace tovrik {

// What an owner or an administrator may do to one member: change the member's role or remove the
// member, picked first and confirmed with the action bar's button. Both go to the backend
// through MemberEditFacade. The pick lives in memberActionSheetStateProvider("member_actions_sheet"),
// cleared right after each build of the page.
//
// A role change closes the sheet (with the sheet it was pushed onto) and opens the role sheet
// 200 ms later on the animation clock, over the window the sheet stood in; its outcome shows in a
// flash bar there. A removal asks first; a refusal keeps the sheet open with its error bar, a
// success closes it.
class MemberActionsSheetPage : public SheetPageI {
public:
    static constexpr const char *pageId = "member_actions_sheet";
    // Between the close of this sheet and the opening of the role sheet.
    static constexpr int roleSheetAfterCloseMs = 200;

    MemberActionsSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                           MemberUser member, MemberRole myRole, QString organizationId, std::function<void()> onBackOverride = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

    // Owners act on administrators and members, administrators on members; nobody on an owner.
    static bool canRemoveMember(MemberRole myRole, MemberRole targetRole);

private:
    MemberUser m_member;
    MemberRole m_myRole;
    QString m_organizationId;
};

// The name a member is shown by: the name, else the e-mail address, else the user id.
QString memberDisplayName(const MemberUser &member);

} // namespace tovrik
