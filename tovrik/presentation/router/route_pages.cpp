#include "tovrik/presentation/router/route_pages.h"

#include "tovrik/application/use_cases/settings/settings_use_case_providers.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/items/items_page.h"
#include "tovrik/presentation/pages/logging/logging_page.h"
#include "tovrik/presentation/pages/not_built/route_not_built_page.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QPointer>

namespace tovrik {

namespace {

// Stands in for the onboarding until it is built: its one button does what the onboarding ends
// with (stores that it was seen and leaves only the items screen).
QWidget *onboardingStandIn(const AppRoute &route, bool canPop)
{
    return new RouteNotBuiltPage(
        route.name(), canPop, RouteNotBuiltPage::Action{localised(&Translations::continueToItems), [](QWidget *page) {
            foundation::ProviderContainer &container = tovrik_ui::ProviderScope::of(page);
            const AppRouterPtr router = container.read(routerProvider);
            container.read(setSeenOnboardingProvider)->call().then(page, [router] { router->replaceAll({ItemsRoute()}); });
        }});
}

} // namespace

QWidget *buildRoutePage(const AppRoute &route, bool canPop)
{
    const QString &name = route.name();
    if (name == QLatin1String("ItemsRoute"))
        return new ItemsPage;
    if (name == QLatin1String("LoggingRoute"))
        return new LoggingPage(canPop);
    if (name == QLatin1String("OnboardingRoute"))
        return onboardingStandIn(route, canPop);
    return new RouteNotBuiltPage(name, canPop);
}

} // namespace tovrik
