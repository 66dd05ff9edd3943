#include "tovrik/presentation/router/onboarding_guard.h"

#include "tovrik/application/services/local_settings_n.h"

namespace tovrik {

GuardDecision OnboardingGuard::onNavigation(const AppRoute &)
{
    if (m_container.read(localSettingsNProvider).hasSeenOnboarding)
        return GuardDecision::proceed();
    return GuardDecision::redirectTo(OnboardingRoute());
}

} // namespace tovrik
