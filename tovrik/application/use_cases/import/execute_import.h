#pragma once

#include "tovrik/domain/repositories/import_repository.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"

namespace tovrik {

// Writes the valid rows of a validated import in one transaction; `progress` hears (k, total) on
// the main thread as row k is written.
class ExecuteImport {
public:
    ExecuteImport(ImportRepositoryPtr repository, UseCaseLogger logger);

    foundation::TaskEither<RepositoryErrorPtr, ImportResult> call(const ImportState &state, ImportProgressCallback progress) const;

private:
    ImportRepositoryPtr m_repository;
    UseCaseLogger m_logger;
};

} // namespace tovrik
