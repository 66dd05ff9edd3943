/*
 * Compares the route's name with three fixed names and, for those, looks for a session in the
 * settings at the moment of navigation.
 */
#include "tovrik/presentation/router/auth_guard.h"

#include "tovrik/infrastructure/local_storage/local_settings_n.h"

namespace tovrik {

bool AuthGuard::needsSession(const QString &routeName)
{
    return routeName == QLatin1String("OrganizationsRoute") || routeName == QLatin1String("OrganizationDetailRoute")
           || routeName == QLatin1String("CreateOrganizationRoute");
}

GuardDecision AuthGuard::onNavigation(const AppRoute &route)
{
    // The name is tested first, so other routes pass without the settings being read.
    if (!needsSession(route.name()) || m_container.read(localSettingsNProvider).session)
        return GuardDecision::proceed();
    return GuardDecision::redirectTo(LoginRoute());
}

} // namespace tovrik
