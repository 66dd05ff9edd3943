#pragma once

#include "tovrik/presentation/router/route_guard.h"

namespace foundation {
class ProviderContainer;
}

namespace tovrik {

// Sends a user who has not seen the onboarding there first (reading the settings, not watching).
class OnboardingGuard final : public RouteGuard {
public:
    explicit OnboardingGuard(foundation::ProviderContainer &container) : m_container(container) {}
    GuardDecision onNavigation(const AppRoute &route) override;

private:
    foundation::ProviderContainer &m_container;
};

} // namespace tovrik
