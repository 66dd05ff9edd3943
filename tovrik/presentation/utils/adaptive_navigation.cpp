#include "tovrik/presentation/utils/adaptive_navigation.h"

#include "tovrik/presentation/router/router_provider.h"
#include "tovrik/presentation/utils/disable_focus_page_wrapper.h"
#include "tovrik/presentation/utils/screen_size_utils.h"
#include "tovrik_ui/animation/animation_clock.h"
#include "tovrik_ui/screen/provider_scope.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

AppRouterPtr routerOf(QWidget *context)
{
    foundation::ProviderContainer *container = ProviderScope::containerOf(context);
    return container ? container->read(routerProvider) : nullptr;
}

} // namespace

PagedModalSheet *AdaptiveNavigation::navigateTo(QWidget *context, const PageBuilder &page, const AppRoute &route,
                                                SheetContentDecorator pageContentDecorator)
{
    if (!ScreenSizeUtils::isDesktop(context)) {
        if (const AppRouterPtr router = routerOf(context))
            router->push(route);
        return nullptr;
    }
    PagedModalSheetOptions options;
    options.modalTypeBuilder = [](QWidget *sheetContext) { return ScreenSizeUtils::adaptiveModalType(sheetContext); };
    options.enableDrag = false;
    options.pageContentDecorator = [decorate = std::move(pageContentDecorator)](QWidget *content) -> QWidget * {
        return new DisableFocusPageWrapper(decorate ? decorate(content) : content);
    };
    return PagedModalSheet::show(context, [page](QWidget *) { return QList<PagedSheetPage>{page()}; }, options);
}

void AdaptiveNavigation::navigateToFromSheet(QWidget *context, const PageBuilder &page, const AppRoute &route,
                                             const std::function<void()> &close)
{
    if (ScreenSizeUtils::isDesktop(context)) {
        if (PagedModalSheet *sheet = PagedModalSheet::of(context))
            sheet->pushPage(page());
        return;
    }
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
    PagedModalSheet *sheet = ScreenSizeUtils::isDesktop(context) ? PagedModalSheet::of(context) : nullptr;
    if (sheet) {
        sheet->pushPage(page());
        return;
    }
    if (const AppRouterPtr router = routerOf(context))
        router->push(route);
}

void AdaptiveNavigation::navigateBack(QWidget *context)
{
    // While a sheet is open it is the top-most thing to go back from: on the desktop its previous
    // page, else (or on its first page) the sheet itself.
    if (PagedModalSheet *sheet = PagedModalSheet::of(context)) {
        if (!(ScreenSizeUtils::isDesktop(context) && sheet->popPage()))
            sheet->dismiss();
        return;
    }
    if (const AppRouterPtr router = routerOf(context))
        router->pop();
}

} // namespace tovrik
