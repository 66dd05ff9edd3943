#pragma once

#include "tovrik/domain/repositories/haptics_repository.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"

namespace tovrik {

// Vibrates, framed as the run "Vibrate".
class Vibrate {
public:
    Vibrate(HapticsRepositoryPtr repository, UseCaseLogger logger);

    QFuture<void> call(const HapticCommand &command) const;

private:
    HapticsRepositoryPtr m_repository;
    UseCaseLogger m_logger;
};

} // namespace tovrik
