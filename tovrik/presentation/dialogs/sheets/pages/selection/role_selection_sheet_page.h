#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

#include <functional>

namespace tovrik {

// The page that picks the role of a member or of an invitation: administrator or member (the
// owner is never offered). The confirm button reads the current role's title while the pick is
// that role and does nothing then; another pick makes it "Confirm", which hands the role over.
// Who may change roles is the callers' check. The pick lives in
// selectionRoleSheetStateProvider("role_selection_sheet"), set to the current role right after
// the page is built.
class RoleSelectionSheetPage : public SheetPageI {
public:
    static constexpr const char *pageId = "role_selection_sheet";
    static constexpr int navBarHeight = 96;

    RoleSelectionSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                           std::function<void(MemberRole)> onConfirm, MemberRole currentRole, std::function<void()> onBackOverride = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

    // The roles offered, in order.
    static QList<MemberRole> offeredRoles() { return {MemberRole::admin, MemberRole::member}; }

private:
    std::function<void(MemberRole)> m_onConfirm;
    MemberRole m_currentRole;
};

} // namespace tovrik
