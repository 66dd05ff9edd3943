/*
 * Wraps the repository's check of an import's rows in a guarded task, choosing the item or the
 * label check by the state's type and logging the row count first.
 */
#include "tovrik/application/use_cases/import/validate_import.h"

#include "tovrik/application/use_cases/use_case_tasks.h"

namespace tovrik {

ValidateImport::ValidateImport(ImportRepositoryPtr repository, UseCaseLogger logger)
    : m_repository(std::move(repository)), m_logger(std::move(logger))
{
}

foundation::TaskEither<RepositoryErrorPtr, ImportState> ValidateImport::call(const ImportState &state) const
{
    // Repository, logger and state are captured as copies, so the check works on the rows as they
    // were at the call, whatever the caller changes later.
    const ImportRepositoryPtr repository = m_repository;
    const UseCaseLogger logger = m_logger;
    return guardedTask<ImportState>([repository, logger, state] {
        logger.info(QStringLiteral("ValidateImport: %1 rows (%2)").arg(textValue(state.rowCount), enumName(state.importType)));
        return (state.importType == ImportType::items ? repository->validateItemReferences(state) : repository->validateLabelReferences(state))
            .run();
    });
}

} // namespace tovrik
