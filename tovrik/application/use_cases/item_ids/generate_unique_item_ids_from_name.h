#pragma once

#include "tovrik/domain/repositories/item_id_generation_repository.h"
#include "tovrik/infrastructure/logging/logging_service.h"

namespace tovrik {

// The codes the create-items form proposes for a name. Never fails: a failure is logged and
// answers no codes, and the user enters them instead.
class GenerateUniqueItemIdsFromName {
public:
    GenerateUniqueItemIdsFromName(ItemIdGenerationRepositoryPtr repository, LoggingServicePtr loggingService);

    QFuture<QStringList> call(const QString &name, int amount) const;

private:
    ItemIdGenerationRepositoryPtr m_repository;
    LoggingServicePtr m_loggingService;
};

} // namespace tovrik
