/*
 * Replaces the stored verification round with a default-constructed value by way of the
 * repository's update, which hands in the settings to copy.
 */
#include "tovrik/application/use_cases/settings/clear_verification_state.h"

namespace tovrik {

ClearVerificationState::ClearVerificationState(LocalSettingsRepositoryPtr repository) : m_repository(std::move(repository)) {}

QFuture<void> ClearVerificationState::call() const
{
    return m_repository->update([](const LocalSettings &settings) { return settings.copyWith({.verificationState = VerificationState{}}); });
}

} // namespace tovrik
