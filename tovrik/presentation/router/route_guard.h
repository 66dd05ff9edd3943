#pragma once

#include "tovrik/presentation/router/app_route.h"

#include <optional>

namespace tovrik {

// What a guard decides for one navigation: let it continue, or redirect it (push the redirect
// and keep the guarded navigation pending until the redirect leaves the stack).
struct GuardDecision {
    std::optional<AppRoute> redirect;

    static GuardDecision proceed() { return {}; }
    static GuardDecision redirectTo(AppRoute route) { return {std::move(route)}; }
    bool proceeds() const { return !redirect; }
};

class RouteGuard {
public:
    virtual ~RouteGuard() = default;
    virtual GuardDecision onNavigation(const AppRoute &route) = 0;
};

} // namespace tovrik
