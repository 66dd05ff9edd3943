#pragma once

#include "tovrik/domain/repositories/item_id_generation_repository.h"
#include "tovrik/infrastructure/logging/logging_service.h"

namespace tovrik {

// Random item codes. Never fails: a failure is logged and answers no codes.
class GenerateItemIds {
public:
    GenerateItemIds(ItemIdGenerationRepositoryPtr repository, LoggingServicePtr loggingService);

    QStringList call(int amount) const;

private:
    ItemIdGenerationRepositoryPtr m_repository;
    LoggingServicePtr m_loggingService;
};

} // namespace tovrik
