/*
 * Puts the router together from its two guards, the page builder and the logger.
 */
#include "tovrik/presentation/router/router_provider.h"

#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/auth_guard.h"
#include "tovrik/presentation/router/onboarding_guard.h"
#include "tovrik/presentation/router/route_pages.h"

namespace tovrik {

const foundation::Provider<AppRouterPtr> routerProvider(
    "routerProvider",
    [](foundation::Ref &ref) {
        // Both guards keep a reference to this container and read the settings through it at
        // navigation time, so it has to outlive the router.
        foundation::ProviderContainer &container = ref.container();
        return std::make_shared<AppRouter>(std::make_shared<AuthGuard>(container), std::make_shared<OnboardingGuard>(container),
                                           buildRoutePage, ref.watch(loggerProvider));
    },
    {.dependencies = {loggerProvider}});

} // namespace tovrik
