/*
 * Passes a haptic command to the repository inside a logged run.
 */
#include "tovrik/application/use_cases/feedback/vibrate.h"

namespace tovrik {

Vibrate::Vibrate(HapticsRepositoryPtr repository, UseCaseLogger logger)
    : m_repository(std::move(repository)), m_logger(std::move(logger))
{
}

QFuture<void> Vibrate::call(const HapticCommand &command) const
{
    // Captured by value together with the command, so the closure refers neither to this object
    // nor to the caller's argument.
    HapticsRepositoryPtr repository = m_repository;
    return m_logger.run(QStringLiteral("Vibrate"), [repository, command] { return repository->vibrate(command); });
}

} // namespace tovrik
