/*
 * Builds a menu sheet from two lists of entries, where an entry carries its texts, icon, colour
 * and the callback for a tap. The first list is fixed; the second watches the settings, the active
 * organisation and the e-mail state, which decide the account entries at its end. A tap may push a
 * page onto the open sheet, close the sheet and go on elsewhere, or leave it alone and ask the
 * platform to open a link. Callbacks here that close the sheet take the router or window from
 * `view` first, because the view belongs to the sheet that is going away.
 */
#include "tovrik/infrastructure/platform/url_launcher.h"
#include "tovrik/presentation/dialogs/sheets/pages/navigation/extra_navigation_options_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/printing/sheet/print_items_sheet_action.h"

#include "tovrik/presentation/dialogs/sheets/actions/organization_history_sheet_action.h"

#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/application/use_cases/account/account_use_case_providers.h"
#include "tovrik/infrastructure/platform/platform_providers.h"
#include "tovrik/presentation/dialogs/sheets/actions/multi_item_edit_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/components/extra_navigation_section.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_cancel_button.h"
#include "tovrik/presentation/dialogs/sheets/flow/edit_label_sheet_flow.h"
#include "tovrik/presentation/dialogs/sheets/pages/scanning/select_scanning_mode_sheet_page.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/account/login_openers.h"
#include "tovrik/presentation/pages/organization/organization_detail_opener.h"
#include "tovrik/presentation/pages/organization/organizations_page.h"
#include "tovrik/presentation/pages/settings/settings_sheet_page.h"
#include "tovrik/presentation/providers/deployment_links_provider.h"
#include "tovrik/application/services/organization_state_providers.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik/presentation/utils/adaptive_navigation.h"
#include "tovrik/presentation/utils/logout_action.h"
#include "tovrik/presentation/utils/screen_size_utils.h"
#include "tovrik_ui/animation/animation_clock.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/provider_scope.h"

#include "foundation/on_settled.h"

#include <QCoreApplication>
#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

using Close = std::function<void()>;

// Closes the sheet, then lets the router navigate to `route` 200 ms later.
void closeThenNavigate(QWidget *view, const Close &close, const AppRoute &route)
{
    // Read before close(), while the view still stands in its provider scope. The weak pointer
    // lets the delayed callback find out whether the router still exists without keeping it alive;
    // if it is gone, the navigation is dropped.
    const std::weak_ptr<AppRouter> router = ProviderScope::of(view).read(routerProvider);
    close();
    // The wait hangs on the application object and not on `view`: the view goes with the sheet,
    // and the navigation has to outlast it. `route` is copied into the callback for the same
    // reason.
    AnimationClock::current()->singleShot(AdaptiveNavigation::routeAfterSheetMs, QCoreApplication::instance(), [router, route] {
        if (const AppRouterPtr r = router.lock())
            r->navigate(route);
    });
}

// The current organisation's detail: pushed onto this sheet on the desktop; on narrow windows the
// sheet closes and the detail's route follows.
void openCurrentOrganization(QWidget *view, const Close &close, const QString &organizationId)
{
    // Asked at the tap, not when the entry is built, so a window resized while the menu is open
    // takes the path that fits its present size.
    if (ScreenSizeUtils::isDesktop(view))
        openOrganizationDetail(view, organizationId);
    else
        closeThenNavigate(view, close, OrganizationDetailRoute(organizationId));
}

// Opens the deployment's documentation link outside the application. It takes no close callback,
// unlike the other openers here, since the menu stays where it is.
void openDocumentation(QWidget *view)
{
    foundation::ProviderContainer &container = ProviderScope::of(view);
    const QUrl url = container.read(deploymentLinksProvider).documentationUrl();
    // A deployment without a documentation link gives an empty address; the tap then does nothing,
    // and the platform is not asked.
    if (url.isEmpty())
        return;
    // Copied into the callback below, because the answer may come after this function has
    // returned. The callback is bound to the container's lifetime and not to the view, so closing
    // the menu in the meantime does not by itself cancel the launch.
    const UrlLauncherPtr launcher = container.read(urlLauncherProvider);
    // The platform is asked first; the sheet stays open either way.
    foundation::onSettled(launcher->canLaunch(url), container.lifetime(), [launcher, url](bool can) {
        if (can)
            launcher->launch(url);
    });
}

// The four entries that do not depend on any state, which is why a plain view is enough here while
// otherEntries needs a ViewRef. The callbacks keep their own copy of `close`, as they run long
// after this function has returned.
QList<ExtraNavigationEntry> mainEntries(QWidget *view, const Close &close)
{
    return {
        {localised(&Translations::items), localised(&Translations::youCanFilterCreateModifyAndViewTheHistoryOfItemsHere), screen_icons::list,
         CAccentColor::primary, [view, close] { closeThenNavigate(view, close, ItemsRoute()); }},
        {localised(&Translations::scanning), localised(&Translations::youCanScanAndEditItemsOrVerifyItemsAtSpecificLocationsAndTypes),
         screen_icons::scan, CAccentColor::orange, [view, close] {
             // The pushed page receives the menu's own `close`, so closing from there ends the
             // whole sheet and not just the page on top.
             SheetFrame::push(view, [&close](const SheetOpening &opening) {
                 return SelectScanningModeSheetPage(opening.colorScheme, true, close).build(opening.container);
             });
         }},
        {localised(&Translations::printing), localised(&Translations::youCanSelectItemsAndExportLabelsForPrintingToPutOnInventoryItems),
         screen_icons::printer, CAccentColor::green, [view, close] { PrintItemsSheetAction::push(view, close); }},
        {localised(&Translations::settings), localised(&Translations::youCanManageTheApplicationThemeDataAndUserManagementThere), screen_icons::gear,
         CAccentColor::purple, [view, close] {
             // Both forms of the settings are handed over, a page factory for the sheet and a
             // route, and AdaptiveNavigation picks between them. A change to one form has to be
             // matched in the other, or the settings differ with the window's layout.
             AdaptiveNavigation::navigateToFromSheet(
                 view,
                 [close](const SheetOpening &opening, bool) -> std::unique_ptr<SheetPageI> {
                     return std::make_unique<SettingsSheetPage>(opening.colorScheme, true, close);
                 },
                 SettingsRoute(), close);
         }},
    };
}

// Five entries are there for everyone. Signed out, login follows and makes six. Signed in,
// organisations and logout make seven, and the current organisation and the e-mail verification
// can each add one, up to nine.
QList<ExtraNavigationEntry> otherEntries(ViewRef &ref, const Close &close)
{
    QWidget *view = ref.view();
    // Watched and not just read, so that signing in or out while the menu is open builds the
    // section anew. A stored session is all that counts as signed in here; whether the backend
    // still accepts it is not checked.
    const LocalSettings settings = ref.watch(localSettingsNProvider);
    const bool signedIn = settings.session.has_value();

    QList<ExtraNavigationEntry> entries{
        {localised(&Translations::editingLocationsTypesAndTags), localised(&Translations::youCanAlsoDeleteThemFromThisSection), CIcons::tag,
         CAccentColor::red, [view, close] {
             // The flow is given the paged sheet itself besides `close`, since it runs inside the
             // sheet that is already open.
             SheetFrame::push(view, [&close](const SheetOpening &opening) {
                 return EditLabelSheetFlow(PagedModalSheet::of(opening.sheet), close, opening.colorScheme, true).build(opening.container);
             });
         }},
        {localised(&Translations::multiItemEditing), localised(&Translations::selectItemsAndThenEditThemTogether), screen_icons::listChecks,
         CAccentColor::green, [view, close] { MultiItemEditSheetAction::push(view, close); }},
        {localised(&Translations::organizationHistory), localised(&Translations::viewAllChangesAcrossYourItems), screen_icons::clockCounterClockwise,
         CAccentColor::primaryLight,
         [view, close] {
             // Taken before the close, while the view is still part of its window. The guarded
             // pointer covers the 150 ms wait: if the window is destroyed in that time, the
             // history does not open.
             const QPointer<QWidget> window = view->window();
             close();
             AnimationClock::current()->singleShot(ExtraNavigationOptionsSheetPage::historyAfterCloseMs, QCoreApplication::instance(), [window] {
                 if (window)
                     OrganizationHistorySheetAction(window).show();
             });
         }},
        {localised([](const Translations &t) { return t.bulkInsert().title(); }),
         localised([](const Translations &t) { return t.bulkInsert().subtitle(); }), screen_icons::fileArrowUp, CAccentColor::yellow,
         [view, close] { closeThenNavigate(view, close, BulkInsertRoute()); }},
        {localised(&Translations::documentation), localised(&Translations::documentationDescription), screen_icons::book, CAccentColor::primary,
         [view] { openDocumentation(view); }},
    };
    // Returning here also means that the organisation and e-mail providers below are not watched
    // without a session.
    if (!signedIn) {
        entries.append({localised(&Translations::login), localised(&Translations::loginDescription), screen_icons::signIn, CAccentColor::primary,
                        [view, close] { openLoginFromSheet(view, close); }});
        return entries;
    }
    entries.append({localised(&Translations::organizations), localised(&Translations::manageYourOrganizations), screen_icons::building,
                    CAccentColor::orange, [view, close] { openOrganizationsFromSheet(view, close); }});
    // While the organisation reloads, the last one is still shown.
    const std::optional<Organization> organization = ref.watch(activeOrganizationProvider).valueOrNull().value_or(std::nullopt);
    // The provider's answer is an optional inside an optional: the outer one is empty while
    // nothing has loaded, the inner one when no organisation is active. value_or folds both into
    // "none", so the entry is missing in either case.
    if (organization) {
        // The id is copied into the callback, so a tap opens the organisation whose name the entry
        // shows.
        entries.append({localised(&Translations::organizationCurrent), UiText(organization->name), screen_icons::buildings, CAccentColor::purple,
                        [view, close, id = organization->id] { openCurrentOrganization(view, close, id); }});
    }
    // Only once the answer is known to be "unverified", and only with an address to verify.
    const std::optional<bool> verified = ref.watch(isCurrentUserEmailVerifiedProvider).valueOrNull();
    // The three states must stay apart: an unknown answer and `true` both leave the entry out, and
    // `false` shows it. Testing `!verified.value_or(false)` instead would make the entry flash up
    // while the answer is still loading.
    if (verified.has_value() && !*verified && settings.currentUserEmail && !settings.currentUserEmail->isEmpty()) {
        entries.append({localised(&Translations::verifyEmail), localised(&Translations::verifyEmailAddress), screen_icons::envelope, CAccentColor::orange,
                        [view, close, email = *settings.currentUserEmail] {
                            // Fetched before the close for the same reason as in
                            // closeThenNavigate, but the push follows at once, without the 200 ms
                            // wait.
                            const AppRouterPtr router = ProviderScope::of(view).read(routerProvider);
                            close();
                            router->push(OtpVerificationRoute(email));
                        }});
    }
    entries.append({localised(&Translations::logout), localised(&Translations::logoutDescription), screen_icons::signOut, CAccentColor::primary,
                    [view, close] {
                        // The logout goes on after the sheet has closed, so it is given the window
                        // instead of the view inside the sheet.
                        QWidget *window = view->window();
                        close();
                        runLogout(window);
                    }});
    return entries;
}

} // namespace

// The container argument stays unused: the builders reach their providers through the ViewRef they
// are called with, which also ties what they watch to the view.
PagedSheetPage ExtraNavigationOptionsSheetPage::build(foundation::ProviderContainer &) const
{
    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.spacing = 32;
    options.bottomPadding = 96;
    // The callback is copied into both builders, as they run after build() has returned and must
    // not depend on this page object.
    options.stickyActionBarBuilder = [close = onClose()](ViewRef &) -> QWidget * {
        auto *cancel = new SheetCancelButton(localised(&Translations::close), close, QMargins(12, 12, 12, 12));
        cancel->setObjectName(QStringLiteral("closeNavigationOptions"));
        return cancel;
    };
    return EasySliverSheetPage(
        [close = onClose()](ViewRef &ref) {
            // Both sections come from one builder, so a change in anything otherEntries watches
            // creates the main section again too. Neither section should therefore hold state that
            // has to survive a rebuild.
            auto *main = new ExtraNavigationSection(localised(&Translations::main), mainEntries(ref.view(), close));
            main->setObjectName(QStringLiteral("mainSection"));
            auto *others = new ExtraNavigationSection(localised(&Translations::others), otherEntries(ref, close));
            others->setObjectName(QStringLiteral("othersSection"));
            return QList<QWidget *>{main, others};
        },
        [header = header()](ViewRef &) { return header.build(localised(&Translations::navigationOptions)); }, options);
}

} // namespace tovrik
