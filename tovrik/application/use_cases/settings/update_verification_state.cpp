/*
 * Puts the given verification round into the settings record; the callback keeps a copy, so the
 * caller's object may go away.
 */
#include "tovrik/application/use_cases/settings/update_verification_state.h"

namespace tovrik {

UpdateVerificationState::UpdateVerificationState(LocalSettingsRepositoryPtr repository) : m_repository(std::move(repository)) {}

QFuture<void> UpdateVerificationState::call(const VerificationState &value) const
{
    return m_repository->update([value](const LocalSettings &settings) { return settings.copyWith({.verificationState = value}); });
}

} // namespace tovrik
