/*
 * Asks the repository for a number of item codes and answers them directly, without a future,
 * logging the request and an ItemIdGenerationError.
 */
#include "tovrik/application/use_cases/item_ids/generate_item_ids.h"

#include "tovrik/domain/errors/item_id_generation_error.h"

namespace tovrik {

GenerateItemIds::GenerateItemIds(ItemIdGenerationRepositoryPtr repository, LoggingServicePtr loggingService)
    : m_repository(std::move(repository)), m_loggingService(std::move(loggingService))
{
}

QStringList GenerateItemIds::call(int amount) const
{
    m_loggingService->info(QStringLiteral("Generate item IDs, amount: %1").arg(amount));
    try {
        return m_repository->generate(amount);
    } catch (const ItemIdGenerationError &error) {
        m_loggingService->error(QStringLiteral("Failed to generate item IDs: ") + error.toString());
    }
    // Reached only after the catch above; callers see a failure as an empty list, with the reason
    // in the log alone.
    return {};
}

} // namespace tovrik
