/*
 * Turns a validated import state into a task that logs the number of valid rows and then has the
 * import repository write them, as items or as labels depending on the state's type.
 */
#include "tovrik/application/use_cases/import/execute_import.h"

#include "tovrik/application/use_cases/use_case_tasks.h"

namespace tovrik {

ExecuteImport::ExecuteImport(ImportRepositoryPtr repository, UseCaseLogger logger)
    : m_repository(std::move(repository)), m_logger(std::move(logger))
{
}

foundation::TaskEither<RepositoryErrorPtr, ImportResult> ExecuteImport::call(const ImportState &state, ImportProgressCallback progress) const
{
    // The task can run after this object is gone, so it captures copies; `state` is copied too,
    // which fixes the rows at the moment of the call.
    const ImportRepositoryPtr repository = m_repository;
    const UseCaseLogger logger = m_logger;
    return guardedTask<ImportResult>([repository, logger, state, progress] {
        logger.info(QStringLiteral("ExecuteImport: %1 valid rows (%2)").arg(state.validCount()).arg(enumName(state.importType)));
        return (state.importType == ImportType::items ? repository->executeItemsImport(state, progress)
                                                      : repository->executeLabelsImport(state, progress))
            .run();
    });
}

} // namespace tovrik
