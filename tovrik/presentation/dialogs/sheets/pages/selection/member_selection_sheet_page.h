#pragma once

#include "tovrik/domain/entities/member_user.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

#include <QList>

#include <functional>

namespace tovrik {

// The page that picks one member of those offered: the description, then one choice per member
// in the given order (name, or e-mail address without a name; the role's title; an icon in the
// role's colour). A tap hands the member over at once. Without members: "No members yet".
class MemberSelectionSheetPage : public SheetPageI {
public:
    static constexpr const char *pageId = "member_selection_sheet";
    static constexpr int navBarHeight = 96;

    MemberSelectionSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                             QList<MemberUser> members, std::function<void(const MemberUser &)> onSelected, tovrik_ui::UiText title,
                             tovrik_ui::UiText description, std::function<void()> onBackOverride = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

private:
    QList<MemberUser> m_members;
    std::function<void(const MemberUser &)> m_onSelected;
    tovrik_ui::UiText m_title;
    tovrik_ui::UiText m_description;
};

} // namespace tovrik
