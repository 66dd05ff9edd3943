#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"
#include "tovrik/presentation/utils/adaptive_navigation.h"

namespace tovrik {

class AppRoute;

// The sheet form of the page of a screen that is not built yet: the screen's name in the header
// and the same line as the route's page. `routeName` is a route's name ("SettingsRoute") or, for a
// sheet that has no route, the sheet's name ("PrintItems"). Desktop destinations of later screens
// open it, and sheets of later screens push it where their next page will be.
class RouteNotBuiltSheetPage : public SheetPageI {
public:
    RouteNotBuiltSheetPage(QString routeName, const tovrik_ui::CustomColorScheme &colorScheme, bool canBack,
                           std::function<void()> onClose, std::function<void()> onBackOverride = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

    // The page builder for AdaptiveNavigation: a new sheet (or on narrow windows the route's page).
    static AdaptiveNavigation::PageBuilder builderFor(const AppRoute &route);
    // Opens a screen that is not built yet the way the window asks: a sheet on the desktop, its
    // route below 768.
    static void open(QWidget *context, const AppRoute &route);
    // The same from inside a sheet: pushed onto it on the desktop; on narrow windows `close`
    // closes the sheet and the route follows.
    static void openFromSheet(QWidget *context, const AppRoute &route, const std::function<void()> &close);
    // Pushes the page named `screenName` onto the sheet that holds `context`, with a back button
    // and `close` as its close action.
    static void pushOnto(QWidget *context, const QString &screenName, const std::function<void()> &close);

private:
    QString m_routeName;
};

} // namespace tovrik
