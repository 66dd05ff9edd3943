#include "tovrik/presentation/utils/adaptive_navigation.h"

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"
#include "tovrik/presentation/dialogs/sheets/sheet_presentation_providers.h"
#include "tovrik/presentation/dialogs/sheets/utils/sheet_decorators.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik/presentation/utils/screen_size_utils.h"
#include "tovrik_ui/animation/animation_clock.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

AppRouterPtr routerOf(QWidget *context)
{
    foundation::ProviderContainer *container = ProviderScope::containerOf(context);
    return container ? container->read(routerProvider) : nullptr;
}

// Closes the sheet that holds `sheetContext`, once; nothing after it has gone.
std::function<void()> closerOf(QWidget *sheetContext)
{
    QPointer<PagedModalSheet> sheet = PagedModalSheet::of(sheetContext);
    return [sheet] {
        if (sheet)
            sheet->dismiss();
    };
}

// The page for the sheet that holds `sheetContext`, built with the container of `asking`.
PagedSheetPage buildPage(const AdaptiveNavigation::PageBuilder &page, QWidget *sheetContext, QWidget *asking, bool canBack)
{
    foundation::ProviderContainer &container = ProviderScope::of(asking);
    const SheetOpening opening{sheetContext, AppTheme::of(asking), closerOf(sheetContext), container};
    return page(opening, canBack)->build(container);
}

// Pushes the page onto the sheet that holds `context`.
void pushOnto(PagedModalSheet *sheet, const AdaptiveNavigation::PageBuilder &page, QWidget *context)
{
    sheet->pushPage(buildPage(page, context, context, true));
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
    foundation::ProviderContainer &container = ProviderScope::of(context);
    PagedModalSheetOptions options;
    options.modalTypeBuilder = container.read(adaptiveModalTypeProvider);
    options.enableDrag = false;
    options.pageContentDecorator = SheetDecorators::withKeyboardDismiss(container, std::move(pageContentDecorator));
    return PagedModalSheet::show(
        context, [page, context](QWidget *sheetContext) { return QList<PagedSheetPage>{buildPage(page, sheetContext, context, false)}; },
        options);
}

void AdaptiveNavigation::navigateToFromSheet(QWidget *context, const PageBuilder &page, const AppRoute &route,
                                             const std::function<void()> &close)
{
    if (ScreenSizeUtils::isDesktop(context)) {
        if (PagedModalSheet *sheet = PagedModalSheet::of(context))
            pushOnto(sheet, page, context);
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
        pushOnto(sheet, page, context);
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
