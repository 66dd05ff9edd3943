#include "tovrik/presentation/router/route_pages.h"

#include "tovrik/presentation/pages/items/items_page.h"
#include "tovrik/presentation/pages/logging/logging_page.h"
#include "tovrik/presentation/pages/not_built/route_not_built_page.h"
#include "tovrik/presentation/pages/onboarding/onboarding_page.h"
#include "tovrik/presentation/pages/settings/settings_page.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <memory>

namespace tovrik {

namespace {

// The onboarding stores its flag and starts the tour itself; once done, only the items remain.
QWidget *onboardingPage()
{
    // The page calls back only while it is shown, so it is set by then.
    auto page = std::make_shared<QWidget *>();
    *page = new OnboardingPage([page] { tovrik_ui::ProviderScope::of(*page).read(routerProvider)->replaceAll({ItemsRoute()}); });
    return *page;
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
        return onboardingPage();
    if (name == QLatin1String("SettingsRoute"))
        return new SettingsPage(canPop);
    return new RouteNotBuiltPage(name, canPop);
}

} // namespace tovrik
