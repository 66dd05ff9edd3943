/*
 * Builds a sheet page that shows the offered members as tappable choices and reports the tapped
 * one through a callback. It keeps no pick in a provider and has no confirm button: the tap itself
 * is the answer. The members and texts are fixed when the page is constructed, and the builders
 * work on copies of them. Leaving the page after a tap is up to the callback.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/member_selection_sheet_page.h"

#include "tovrik/presentation/dialogs/sheets/components/option_surface_list.h"
#include "tovrik/presentation/dialogs/sheets/utils/member_role_look.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {


QString shownName(const MemberUser &member)
{
    // A name that is present but empty counts as missing, so the e-mail address is used. Without
    // either, the title is an empty string.
    if (member.name && !member.name->isEmpty())
        return *member.name;
    return member.email.value_or(QString());
}

} // namespace

// The list is taken by value, so later changes to the caller's list do not show on this page.
MemberSelectionSheetPage::MemberSelectionSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                                   QList<MemberUser> members, std::function<void(const MemberUser &)> onSelected, UiText title,
                                                   UiText description, std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride)),
      m_members(std::move(members)),
      m_onSelected(std::move(onSelected)),
      m_title(std::move(title)),
      m_description(std::move(description))
{
}

PagedSheetPage MemberSelectionSheetPage::build(foundation::ProviderContainer &) const
{
    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.navBarHeight = navBarHeight;
    // The builders capture copies of the fields, not the page, because they can run after the page
    // object is gone.
    return EasySliverSheetPage(
        [members = m_members, onSelected = m_onSelected, description = m_description](ViewRef &) {
            // An empty list ends the build here, so the description is left out too and the
            // message stands alone.
            if (members.isEmpty()) {
                auto *none = TextSpanView::plain(localised(&Translations::noMembers), [](const CustomColorScheme &s) { return s.textStyles.regular16Secondary(); }, true);
                none->setAlignment(Qt::AlignHCenter);
                none->setObjectName(QStringLiteral("noMembers"));
                return QList<QWidget *>{none};
            }
            auto *text = TextSpanView::plain(description, [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); }, true);
            text->setObjectName(QStringLiteral("membersDescription"));
            QList<OptionSurface> choices;
            for (const MemberUser &member : members) {
                const MemberRole role = member.role;
                // The choice sets no selected state, as no pick outlives the tap. Its handler
                // holds a copy of the member, so it does not depend on the loop variable.
                choices.append({.title = shownName(member),
                                .subtitle = MemberRoleLook::title(role),
                                .icon = MemberRoleLook::icon(role),
                                .unselectedTint = [role](const CustomColorScheme &s) { return MemberRoleLook::color(role, s); },
                                .trailingIcon = CIcons::caretRight,
                                .onTap = [onSelected, member] {
                                    // An empty callback is allowed; the tap then does nothing,
                                    // where calling an empty std::function would throw.
                                    if (onSelected)
                                        onSelected(member);
                                },
                                .objectName = member.id});
            }
            auto *list = new OptionSurfaceList(choices);
            list->setObjectName(QStringLiteral("memberChoices"));
            // The order matters: the description stands above the choices.
            return QList<QWidget *>{text, list};
        },
        [header = header(), title = m_title](ViewRef &) { return header.build(title); }, options);
}

} // namespace tovrik
