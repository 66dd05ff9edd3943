#pragma once

#include "tovrik/presentation/router/route_guard.h"

namespace foundation {
class ProviderContainer;
}

namespace tovrik {

// Lets the organisation routes (the list, a detail, creating one) pass only with a stored session
// and sends everything else on: the local-only mode needs no account.
class AuthGuard final : public RouteGuard {
public:
    explicit AuthGuard(foundation::ProviderContainer &container) : m_container(container) {}
    GuardDecision onNavigation(const AppRoute &route) override;
    static bool needsSession(const QString &routeName);

private:
    foundation::ProviderContainer &m_container;
};

} // namespace tovrik
