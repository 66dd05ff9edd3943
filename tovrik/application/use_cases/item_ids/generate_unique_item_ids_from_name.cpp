/*
 * Requests codes derived from a name and turns failures into an empty list. Errors thrown by the
 * call itself and errors carried by its future go through the same handler, so each is logged in
 * one place.
 */
#include "tovrik/application/use_cases/item_ids/generate_unique_item_ids_from_name.h"

#include "tovrik/domain/errors/item_id_generation_error.h"

#include "foundation/futures.h"
#include "foundation/stream.h"

namespace tovrik {

GenerateUniqueItemIdsFromName::GenerateUniqueItemIdsFromName(ItemIdGenerationRepositoryPtr repository, LoggingServicePtr loggingService)
    : m_repository(std::move(repository)), m_loggingService(std::move(loggingService))
{
}

QFuture<QStringList> GenerateUniqueItemIdsFromName::call(const QString &name, int amount) const
{
    const LoggingServicePtr logging = m_loggingService;
    logging->info(QStringLiteral("Generate unique item IDs from name: \"%1\", amount: %2").arg(name, QString::number(amount)));
    QFuture<QStringList> codes;
    // The repository may throw before it has a future to give; the exception is put into a failed
    // future so that the continuation below handles it too.
    try {
        codes = m_repository->generateUniqueItemIdsFromName(name, amount);
    } catch (...) {
        codes = foundation::failedFuture<QStringList>(std::current_exception());
    }
    // Takes the future and not its value, because a continuation on the value would be skipped on
    // failure.
    return codes.then(QtFuture::Launch::Sync, [logging](QFuture<QStringList> result) {
        try {
            // Rethrows the stored exception, which the catches below then sort into expected and
            // unexpected ones.
            return result.result();
        } catch (const ItemIdGenerationError &error) {
            logging->error(QStringLiteral("Failed to generate item IDs: ") + error.toString());
        } catch (...) {
            const auto error = foundation::unwrapException(std::current_exception());
            logging->error(QStringLiteral("Unexpected error generating item IDs: ") + foundation::describeException(error), error);
        }
        return QStringList();
    });
}

} // namespace tovrik
