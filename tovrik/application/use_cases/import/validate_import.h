#pragma once

#include "tovrik/domain/repositories/import_repository.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"

namespace tovrik {

// Judges the rows of a read import against the current organisation's register.
class ValidateImport {
public:
    ValidateImport(ImportRepositoryPtr repository, UseCaseLogger logger);

    foundation::TaskEither<RepositoryErrorPtr, ImportState> call(const ImportState &state) const;

private:
    ImportRepositoryPtr m_repository;
    UseCaseLogger m_logger;
};

} // namespace tovrik
