/*
 * Builds a sheet page for choosing a member's role, with the pick held by name in a provider. A
 * tap writes the role's name, and both the list and the confirm button watch the provider and turn
 * the name back into a role through the same helper, so they agree on what is picked. The role is
 * handed over only when the button is pressed and the pick differs from the current role.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/role_selection_sheet_page.h"

#include "tovrik/presentation/dialogs/sheets/components/option_surface_list.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/dialogs/sheets/utils/initial_write.h"
#include "tovrik/presentation/dialogs/sheets/utils/member_role_look.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/option_sheet_states.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/provider_scope.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The initial write, the taps and both watchers use this, so they share the entry keyed by the
// page id.
const auto roleProvider = [] { return selectionRoleSheetStateProvider(QString::fromLatin1(RoleSelectionSheetPage::pageId)); };

// The picked role: the current one until a role is picked (or when the pick names no role).
MemberRole pickedRole(const std::optional<QString> &picked, MemberRole current)
{
    if (!picked)
        return current;
    // An unknown name falls back to the current role, so it counts as no change and cannot be
    // confirmed as a new role.
    return foundation::enumFromName<MemberRole>(*picked).value_or(current);
}

} // namespace

RoleSelectionSheetPage::RoleSelectionSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                               std::function<void(MemberRole)> onConfirm, MemberRole currentRole,
                                               std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride)), m_onConfirm(std::move(onConfirm)), m_currentRole(currentRole)
{
}

PagedSheetPage RoleSelectionSheetPage::build(foundation::ProviderContainer &) const
{
    const MemberRole current = m_currentRole;
    // Stores the name and not the enum value, since the provider holds text. This also replaces a
    // pick left from an earlier opening of the page.
    const InitialWrite initial([current](foundation::ProviderContainer &c) { c.notifier(roleProvider()).setState(foundation::enumName(current)); });

    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.navBarHeight = navBarHeight;
    options.stickyActionBarBuilder = [current, onConfirm = m_onConfirm](ViewRef &ref) -> QWidget * {
        // Watched, so each pick builds the button again with a matching label, state and handler.
        const MemberRole picked = pickedRole(ref.watch(roleProvider()), current);
        // With member as the current role, tapping admin makes this true and the button confirms;
        // tapping member again makes it false and the button shows the member title.
        const bool changed = picked != current;
        return new SheetConfirmButton(changed ? localised(&Translations::confirm) : MemberRoleLook::title(current),
                                      [changed, picked, onConfirm](bool) {
                                          // The callback receives the press even though the button
                                          // is given changed as its state, so the handler tests it
                                          // again. An empty callback is skipped.
                                          if (changed && onConfirm)
                                              onConfirm(picked);
                                      },
                                      changed);
    };
    return EasySliverSheetPage(
        [initial, current](ViewRef &ref) {
            // The write comes after this build, so until then the watch may give no value, and
            // pickedRole shows the current role.
            initial.schedule(ref);
            const MemberRole picked = pickedRole(ref.watch(roleProvider()), current);
            QWidget *view = ref.view();
            QList<OptionSurface> choices;
            // A current role that is not among those offered leaves every choice unmarked until
            // one is tapped.
            for (const MemberRole role : RoleSelectionSheetPage::offeredRoles()) {
                choices.append({.title = MemberRoleLook::title(role),
                                .subtitle = MemberRoleLook::description(role),
                                .icon = MemberRoleLook::icon(role),
                                .selected = role == picked,
                                .unselectedTint = [role](const CustomColorScheme &s) { return MemberRoleLook::color(role, s); },
                                .checkWhenSelected = true,
                                .onTap = [view, role] { ProviderScope::of(view).notifier(roleProvider()).setState(foundation::enumName(role)); },
                                .objectName = foundation::enumName(role)});
            }
            auto *list = new OptionSurfaceList(choices);
            list->setObjectName(QStringLiteral("roleChoices"));
            return QList<QWidget *>{list};
        },
        [header = header()](ViewRef &) { return header.build(localised(&Translations::selectRole)); }, options);
}

} // namespace tovrik
