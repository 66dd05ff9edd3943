/*
 * Builds a sheet that offers two actions on a member, or a refusal card when the viewer's role
 * does not allow them. The content writes the pick to a shared provider and the action bar watches
 * it, so a tap on a choice renames and enables the confirm button. From there the paths part: a
 * role change closes the sheet first and goes on over the window, while a removal stays on the
 * sheet until the backend has agreed. Callbacks that outlive the sheet hold guarded pointers and
 * copies of the member and the organisation id.
 */
#include "tovrik/presentation/dialogs/sheets/pages/organization/member_actions_sheet_page.h"

#include "foundation/on_settled.h"
#include "foundation/providers/provider_container.h"
#include "tovrik/domain/errors/auth_error.h"
#include "tovrik/presentation/dialogs/sheets/actions/option_sheet_actions.h"
#include "tovrik/presentation/dialogs/sheets/components/option_surface_list.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/dialogs/sheets/utils/initial_write.h"
#include "tovrik/presentation/dialogs/sheets/utils/member_role_look.h"
#include "tovrik/presentation/facades/member_edit_facade.h"
#include "tovrik/presentation/facades/member_edit_facade_provider.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/member_action_sheet_state.h"
#include "tovrik_ui/animation/animation_clock.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/dialogs/confirm_dialog.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/screen/run.h"
#include "tovrik_ui/theme/custom_color_scheme.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The one place where the provider's key is made. The reset, the action bar and the choices must
// all use the same key, or a pick would not reach the button.
const auto memberActionProvider = [] { return memberActionSheetStateProvider(QString::fromLatin1(MemberActionsSheetPage::pageId)); };

// The refusal: an info icon and "Cannot remove organization owner" on a card.
QWidget *memberActionsRefusal()
{
    auto *glyph = new IconGlyph(screen_icons::info, 24, [](const CustomColorScheme &s) { return s.textSecondary; });
    auto *text = TextSpanView::plain(localised(&Translations::cannotRemoveOwner), [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); });
    text->setObjectName(QStringLiteral("cannotRemoveOwner"));
    auto *card = new CSurface(CSurfaceType::card, Row{glyph, grow(text)}.spacing(Spacing::medium).widget());
    card->setPadding({16, 16, 16, 16});
    card->setObjectName(QStringLiteral("memberActionsRefusal"));
    return card;
}

// After the sheet has closed: the role sheet over `window`, then the change at the backend.
void changeRoleAfterClose(const QPointer<QWidget> &window, const MemberUser &member, const QString &organizationId)
{
    // Bound to the window, because the sheet and its button are already closing when this is
    // called.
    AnimationClock::current()->singleShot(MemberActionsSheetPage::roleSheetAfterCloseMs, window, [window, member, organizationId] {
        if (!window)
            return;
        const auto onSelected = [window, member, organizationId](MemberRole role) {
            // Choosing the role the member already has ends here, without a request or a message:
            // for an administrator, picking administrator again changes nothing. The comparison
            // uses the member as copied when the page was built.
            if (!window || role == member.role)
                return;
            const std::shared_ptr<const MemberEditFacade> facade = ProviderScope::of(window).read(memberEditFacadeProvider);
            // The task returns its failure as a value, so both outcomes are handled here: left is
            // the error, right the success. The window is tested again, as it may have closed
            // during the call.
            foundation::onSettled(facade->updateRole(member.id, organizationId, role).run(), window, [window](const foundation::Either<AuthErrorPtr, foundation::Unit> &result) {
                if (!window)
                    return;
                if (result.isLeft())
                    showFailure(window, FailurePresenter::wrap(result.left()));
                else
                    CFlashBarExtension::showCSuccessBar(window, localised(&Translations::roleChanged));
            });
        };
        // The present role is passed along so that the role sheet can start from it.
        SelectRoleSheetAction(window, onSelected, member.role).show();
    });
}

} // namespace

// An empty name or address counts as missing, so a member with the name "" is shown by the e-mail
// address if there is one. The user id is the last resort and is returned unchecked.
QString memberDisplayName(const MemberUser &member)
{
    if (member.name && !member.name->isEmpty())
        return *member.name;
    if (member.email && !member.email->isEmpty())
        return *member.email;
    return member.userId;
}

MemberActionsSheetPage::MemberActionsSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                               MemberUser member, MemberRole myRole, QString organizationId,
                                               std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride)), m_member(std::move(member)), m_myRole(myRole),
      m_organizationId(std::move(organizationId))
{
}

// The owner test has to come first; without it an owner could act on another owner through the
// line below. Worked through: owner on administrator is true, administrator on member is true,
// administrator on administrator and member on member are false. build() uses the answer for the
// role change as well as for the removal.
bool MemberActionsSheetPage::canRemoveMember(MemberRole myRole, MemberRole targetRole)
{
    if (targetRole == MemberRole::owner)
        return false;
    return myRole == MemberRole::owner || (myRole == MemberRole::admin && targetRole == MemberRole::member);
}

PagedSheetPage MemberActionsSheetPage::build(foundation::ProviderContainer &) const
{
    // Prepared here and scheduled by the content builder, where a ViewRef is at hand. It drops a
    // pick left from an earlier opening, which under the same key would otherwise arrive already
    // selected for a different member.
    const InitialWrite reset([](foundation::ProviderContainer &c) { c.notifier(memberActionProvider()).clear(); });
    const MemberUser member = m_member;
    const QString organizationId = m_organizationId;
    const bool allowed = canRemoveMember(m_myRole, member.role);
    const std::function<void()> close = onClose();

    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.stickyActionBarBuilder = [member, organizationId, close](ViewRef &ref) -> QWidget * {
        // Watched, so a new pick builds a new button, and the `picked` captured by its handler
        // matches the label it shows. With the refusal card there are no choices to tap, so the
        // page offers no way to enable the button.
        const std::optional<MemberActionType> picked = ref.watch(memberActionProvider());
        const UiText label = !picked ? localised(&Translations::confirm)
                             : *picked == MemberActionType::changeRole ? localised(&Translations::changeRole)
                                                                       : localised(&Translations::removeMember);
        auto *confirm = new SheetConfirmButton(label, {}, picked.has_value());
        const QPointer<CButton> button = confirm->button();
        confirm->button()->setOnPressed([picked, button, member, organizationId, close] {
            if (!picked || !button)
                return;
            // Taken while the button still exists; both paths need the window after the sheet has
            // closed.
            const QPointer<QWidget> window = button->window();
            // A role change asks for no confirmation here, since the role is still to be chosen.
            // Close comes first, then the delayed role sheet, so the two sheets do not overlap.
            if (*picked == MemberActionType::changeRole) {
                if (close)
                    close();
                changeRoleAfterClose(window, member, organizationId);
                return;
            }
            foundation::onSettled(showConfirmDialog(button, {.title = localised(&Translations::removeMember),
                                       .message = localised(&Translations::removeMemberConfirm),
                                       .messageSpan = {},
                                       .confirmLabel = localised(&Translations::removeMember),
                                       .confirmType = CButtonType::dangerous,
                                       .cancelLabel = localised(&Translations::cancel)}), button, [button, window, member, organizationId, close](bool confirmed) {
                    // The dialog may stay open for any length of time, so the button is tested
                    // again. Cancelling leaves the sheet and the pick as they were.
                    if (!confirmed || !button)
                        return;
                    const std::shared_ptr<const MemberEditFacade> facade = ProviderScope::of(button).read(memberEditFacadeProvider);
                    // Only a success callback is passed, so closing the sheet depends on the
                    // backend's agreement. The request uses `member.id`, as the role change does;
                    // `userId` serves just as a display name and must not be swapped in.
                    run(button.data(), facade->removeMember(member.id, organizationId), [window, close](const foundation::Unit &) {
                        if (close)
                            close();
                        if (window)
                            CFlashBarExtension::showCSuccessBar(window, localised(&Translations::memberRemoved));
                    });
                });
        });
        return confirm;
    };
    return EasySliverSheetPage(
        [reset, member, allowed](ViewRef &ref) {
            reset.schedule(ref);
            // Returns before the pick is watched, so the refusal card does not depend on it.
            if (!allowed)
                return QList<QWidget *>{memberActionsRefusal()};
            const std::optional<MemberActionType> picked = ref.watch(memberActionProvider());
            QWidget *view = ref.view();
            // Makes the tap handler for one action. The notifier is looked up at the tap through
            // the view, not held from the build.
            const auto pick = [view](MemberActionType type) {
                return [view, type] { ProviderScope::of(view).notifier(memberActionProvider()).select(type); };
            };
            // `picked` is an optional: while it is empty it equals neither action, so both choices
            // start unselected.
            const bool removing = picked == MemberActionType::removeMember;
            QList<OptionSurface> choices{
                {.title = localised(&Translations::changeRole),
                 .subtitle = MemberRoleLook::title(member.role),
                 .icon = screen_icons::shieldCheck,
                 .selected = picked == MemberActionType::changeRole,
                 .unselectedTint = [](const CustomColorScheme &s) { return s.primary; },
                 .checkWhenSelected = true,
                 .onTap = pick(MemberActionType::changeRole),
                 .objectName = QStringLiteral("changeRole")},
                {.title = localised(&Translations::removeMember),
                 .subtitle = UiText(memberDisplayName(member)),
                 .icon = screen_icons::userMinus,
                 .selected = removing,
                 .unselectedTint = [](const CustomColorScheme &s) { return s.red; },
                 .checkWhenSelected = true,
                 .onTap = pick(MemberActionType::removeMember),
                 .objectName = QStringLiteral("removeMember")},
            };
            auto *list = new OptionSurfaceList(choices);
            list->setObjectName(QStringLiteral("memberActionChoices"));
            return QList<QWidget *>{list};
        },
        [header = header()](ViewRef &) { return header.build(localised(&Translations::memberActions)); }, options);
}

} // namespace tovrik
