/*
 * Sets the onboarding flag to true through a settings update; it takes no argument and so can't
 * clear the flag again.
 */
#include "tovrik/application/use_cases/settings/set_seen_onboarding.h"

namespace tovrik {

SetSeenOnboarding::SetSeenOnboarding(LocalSettingsRepositoryPtr repository) : m_repository(std::move(repository)) {}

QFuture<void> SetSeenOnboarding::call() const
{
    return m_repository->update([](const LocalSettings &settings) { return settings.copyWith({.hasSeenOnboarding = true}); });
}

} // namespace tovrik
