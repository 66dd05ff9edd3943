#include "tovrik/presentation/router/onboarding_guard.h"

#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_opening.h"

namespace tovrik {

namespace {

// The stored record: a write that has just completed reaches the settings notifier only with the
// store's next change event, so a navigation right after storing the flag reads it here.
bool storedAsSeen(foundation::ProviderContainer &container)
{
    try {
        return currentLocalSettings(container.read(localSettingsServiceProvider)).hasSeenOnboarding;
    } catch (...) {
        return false; // no store (tests over fixed settings)
    }
}

} // namespace

GuardDecision OnboardingGuard::onNavigation(const AppRoute &)
{
    if (m_container.read(localSettingsNProvider).hasSeenOnboarding || storedAsSeen(m_container))
        return GuardDecision::proceed();
    return GuardDecision::redirectTo(OnboardingRoute());
}

} // namespace tovrik
