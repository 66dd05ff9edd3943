/*
 * Presents the settings body as a page of a modal sheet and fits its actions to that setting.
 * build() gathers the close function and the router first, and the content builder it passes on
 * creates the body from them. Theme and language push further pages into the same sheet, while
 * logs, sign-up and the feature tour close it before they go on in the window.
 */
#include "tovrik/presentation/pages/settings/settings_sheet_page.h"

#include "foundation/logging/logger.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/language_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/theme_selection_sheet_page.h"
#include "tovrik/presentation/pages/settings/settings_host_actions.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik_ui/modal_sheet_pages/sliver_modal_sheet_page.h"

namespace tovrik {

using namespace tovrik_ui;

SettingsSheetPage::SettingsSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                     std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride))
{
}

PagedSheetPage SettingsSheetPage::build(foundation::ProviderContainer &container) const
{
    container.read(loggerProvider)->debug(QStringLiteral("Building settings sheet page"));
    const std::function<void()> close = onClose();
    const AppRouterPtr router = container.read(routerProvider);
    // The handlers can live as long as the sheet, so they hold the router weakly: they do not
    // extend its life, and a tap after it has gone pushes nothing.
    const std::weak_ptr<AppRouter> weakRouter = router;

    SliverModalSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    return SliverModalSheetPage(
        std::nullopt, // the sheet's own: the scheme's sheetBackground, following a theme switch
        [close, weakRouter](ViewRef &ref) {
            // The holder breaks a circle: the shared actions need the body, and the body is
            // constructed from the actions. It is filled as soon as the body exists.
            auto body = std::make_shared<QPointer<SettingsPageBody>>();
            QWidget *sheet = ref.view();
            SettingsPageActions actions = sharedSettingsActions(sheet, body);
            const QPointer<QWidget> guard(sheet);
            const auto closeThen = [close, weakRouter](const AppRoute &route) {
                // The route is captured by value, since the temporary passed to closeThen is gone
                // long before the row is tapped.
                return [close, weakRouter, route] {
                    if (close)
                        close();
                    if (const AppRouterPtr r = weakRouter.lock())
                        r->push(route);
                };
            };
            // The choices open inside this sheet; a chosen theme or a confirmed language closes it.
            actions.onThemeTap = [guard, close] {
                SheetFrame::push(guard, [&close](const SheetOpening &opening) {
                    return ThemeSelectionSheetPage(opening.colorScheme, true, close, close).build(opening.container);
                });
            };
            actions.onLanguageTap = [guard, close] {
                SheetFrame::push(guard, [&close](const SheetOpening &opening) {
                    return LanguageSelectionSheetPage(opening.colorScheme, true, close).build(opening.container);
                });
            };
            actions.onLogsTap = closeThen(LoggingRoute());
            actions.onEnableSyncTap = closeThen(SignupRoute());
            // The tour runs in the window under the sheet, which stays.
            foundation::ProviderContainer *container = &ref.container();
            actions.onFeatureTourTap = [container, close] {
                // Closing comes first so that the sheet does not cover the tour; the handler then
                // needs the container alone, not the settings view.
                if (close)
                    close();
                // The answer is constant because the sheet is already closing, so its own
                // visibility would say nothing about whether the tour may go on.
                startFeatureTourFrom(*container, [] { return true; });
            };
            auto *view = new SettingsPageBody(std::move(actions), false);
            *body = view;
            return QList<QWidget *>{view};
        },
        [header = header()](ViewRef &) { return header.build(localised(&Translations::settingsTitle)); }, options);
}

} // namespace tovrik
