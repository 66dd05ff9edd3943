/*
 * Chooses between modal sheets and router routes by the window's width, asked anew on each call.
 * The same page builder serves a new sheet and a page pushed onto an open one, told apart by its
 * `canBack` argument. Sheets and the router are both found from the `context` widget, so it must
 * sit in the right part of the widget tree.
 */
#include "tovrik/presentation/utils/adaptive_navigation.h"

#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik/presentation/utils/screen_size_utils.h"
#include "tovrik_ui/animation/animation_clock.h"
#include "tovrik_ui/screen/provider_scope.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Null when `context` has no provider container; the callers then skip the navigation silently.
AppRouterPtr routerOf(QWidget *context)
{
    foundation::ProviderContainer *container = ProviderScope::containerOf(context);
    return container ? container->read(routerProvider) : nullptr;
}

// Pushes the page onto the sheet that holds `context`; false outside every sheet.
bool pushOnSheet(QWidget *context, const AdaptiveNavigation::PageBuilder &page)
{
    // `page` is captured by reference, so the builder has to run before this call returns.
    return SheetFrame::push(context, [&page](const SheetOpening &opening) { return page(opening, true)->build(opening.container); });
}

} // namespace

PagedModalSheet *AdaptiveNavigation::navigateTo(QWidget *context, const PageBuilder &page, const AppRoute &route,
                                                SheetContentDecorator pageContentDecorator)
{
    // Narrow windows get null back even when the route was pushed, so callers must not count on a
    // sheet.
    if (!ScreenSizeUtils::isDesktop(context)) {
        if (const AppRouterPtr router = routerOf(context))
            router->push(route);
        return nullptr;
    }
    const SheetFrameOptions options{.hidesDragHandle = false, .innerDecorator = std::move(pageContentDecorator)};
    return SheetFrame::open(context, options, [&page](const SheetOpening &opening) { return page(opening, false)->build(opening.container); }).sheet;
}

void AdaptiveNavigation::navigateToFromSheet(QWidget *context, const PageBuilder &page, const AppRoute &route,
                                             const std::function<void()> &close)
{
    // On the desktop `close` is not called, as the sheet stays open and receives the page.
    if (ScreenSizeUtils::isDesktop(context)) {
        pushOnSheet(context, page);
        return;
    }
    // The router is looked up before `close` runs, while `context` is still in place. The weak
    // pointer keeps the waiting timer from prolonging the router's life.
    const std::weak_ptr<AppRouter> router = routerOf(context);
    if (close)
        close();
    AnimationClock::current()->singleShot(routeAfterSheetMs, context, [router, route] {
        if (const AppRouterPtr r = router.lock())
            r->navigate(route);
    });
}

void AdaptiveNavigation::navigateToChild(QWidget *context, const PageBuilder &page, const AppRoute &route)
{
    // A desktop `context` outside every sheet makes pushOnSheet return false, and the route is
    // pushed instead.
    if (ScreenSizeUtils::isDesktop(context) && pushOnSheet(context, page))
        return;
    if (const AppRouterPtr router = routerOf(context))
        router->push(route);
}

void AdaptiveNavigation::navigateBack(QWidget *context)
{
    // While a sheet is open it is the top-most thing to go back from: on the desktop its previous
    // page, else (or on its first page) the sheet itself.
    if (PagedModalSheet *sheet = PagedModalSheet::of(context)) {
        // popPage is tried only on the desktop; when it returns false, or the window is narrow,
        // the whole sheet is dismissed.
        if (!(ScreenSizeUtils::isDesktop(context) && sheet->popPage()))
            sheet->dismiss();
        return;
    }
    if (const AppRouterPtr router = routerOf(context))
        router->pop();
}

} // namespace tovrik
