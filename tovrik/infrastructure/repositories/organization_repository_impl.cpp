/*
 * Answers questions about organisations from the local database, in two styles. One-shot reads
 * return a QFuture and route both immediate throws and failed futures through logAndRethrow, while
 * the watch methods return streams built by watchQuery. The organisation mapper needs a clock,
 * which the constructor supplies when the caller gives none.
 */
#include "tovrik/infrastructure/repositories/organization_repository_impl.h"

#include "tovrik/infrastructure/mappers/account_mappers.h"
#include "tovrik/infrastructure/mappers/label_mapper.h"
#include "tovrik/infrastructure/repositories/account_repository_support.h"

namespace tovrik {

// A null clock is replaced by the system clock here, because the watch methods dereference it
// unchecked. The test on `clock` runs before the move, so the pointer is still intact when
// examined.
OrganizationRepositoryImpl::OrganizationRepositoryImpl(std::shared_ptr<replivo::PowerSyncDatabase> database,
                                                       foundation::LoggerPtr logger, std::shared_ptr<const foundation::Clock> clock)
    : m_database(std::move(database)), m_logger(std::move(logger)), m_clock(clock ? std::move(clock) : foundation::Clock::system())
{
}

QFuture<bool> OrganizationRepositoryImpl::exists(const QString &organizationId) const
{
    m_logger->debug(QStringLiteral("OrganizationRepository.exists(%1)").arg(organizationId));
    const auto logger = m_logger;
    QFuture<bool> result;
    try {
        // Presence of a row is the whole answer, so one id suffices. If the query fails, this
        // continuation is skipped and the failure passes on in the future.
        result = m_database->getAll(QStringLiteral("SELECT id FROM organization WHERE id = ? LIMIT 1"), {organizationId})
                     .then(QtFuture::Launch::Sync, [logger, organizationId](const replivo::ResultSet &rows) {
                         const bool found = !rows.isEmpty();
                         logger->debug(QStringLiteral("OrganizationRepository.exists(%1): %2").arg(organizationId, found ? "true" : "false"));
                         return found;
                     });
    } catch (...) {
        // getAll may throw before it returns a future; turning that into a failed future gives
        // callers and logAndRethrow a single failure path.
        result = failedFuture<bool>(std::current_exception());
    }
    return logAndRethrow(result, m_logger, QStringLiteral("OrganizationRepository.exists"));
}

// Runs two queries in sequence, labels first and then an existence test on items, and combines
// them. An organisation with three labels and no items gives those three labels and false.
QFuture<StoredTemplateRows> OrganizationRepositoryImpl::storedTemplateRows(const QString &organizationId) const
{
    m_logger->debug(QStringLiteral("OrganizationRepository.storedTemplateRows(%1)").arg(organizationId));
    const auto database = m_database;
    QFuture<StoredTemplateRows> result;
    try {
        // The continuation itself returns a future, so the chain is a future of a future until
        // unwrap() flattens it.
        result = database->getAll(QStringLiteral("SELECT * FROM labels WHERE organizationId = ?"), {organizationId})
                     .then(QtFuture::Launch::Sync,
                           [database, organizationId](const replivo::ResultSet &rows) {
                               const QList<Label> labels = labelsToDomain(rows);
                               // LIMIT 1 stops at the first item, since the result needs to know
                               // whether items exist, not how many. The inner lambda copies the
                               // labels because the outer one has returned by the time it runs.
                               return database->getAll(QStringLiteral("SELECT 1 FROM items WHERE organizationId = ? LIMIT 1"), {organizationId})
                                   .then(QtFuture::Launch::Sync, [labels](const replivo::ResultSet &items) {
                                       return StoredTemplateRows{labels, !items.isEmpty()};
                                   });
                           })
                     .unwrap();
    } catch (...) {
        result = failedFuture<StoredTemplateRows>(std::current_exception());
    }
    return logAndRethrow(result, m_logger, QStringLiteral("OrganizationRepository.storedTemplateRows"));
}

foundation::Stream<QList<Organization>> OrganizationRepositoryImpl::watchOrganizations() const
{
    m_logger->debug(QStringLiteral("OrganizationRepository.watchOrganizations()"));
    const auto database = m_database;
    const auto logger = m_logger;
    // Copied out with the others so that the query lambda needs no `this` and keeps the clock
    // alive for later runs.
    const auto clock = m_clock;
    return watchQuery<QList<Organization>>(database, {QStringLiteral("organization")}, [database, logger, clock] {
        // ui_name is a custom collation, not one of SQLite's own, so the query fails on a
        // connection where it is not registered.
        return database->getAll(QStringLiteral("SELECT * FROM organization ORDER BY name COLLATE ui_name ASC"))
            .then(QtFuture::Launch::Sync, [logger, clock](const replivo::ResultSet &rows) {
                logger->debug(QStringLiteral("OrganizationRepository.watchOrganizations: %1 orgs").arg(rows.size()));
                QList<Organization> result;
                for (const auto &row : rows)
                    result.append(organizationToDomain(row, *clock));
                return result;
            });
    });
}

foundation::Stream<std::optional<Organization>> OrganizationRepositoryImpl::watchOrganizationById(const QString &organizationId) const
{
    m_logger->debug(QStringLiteral("OrganizationRepository.watchOrganizationById(%1)").arg(organizationId));
    const auto database = m_database;
    const auto logger = m_logger;
    const auto clock = m_clock;
    return watchQuery<std::optional<Organization>>(database, {QStringLiteral("organization")}, [database, logger, clock, organizationId] {
        return database->getAll(QStringLiteral("SELECT * FROM organization WHERE id = ?"), {organizationId})
            .then(QtFuture::Launch::Sync, [logger, clock, organizationId](const replivo::ResultSet &rows) {
                const auto row = singleRow(rows);
                logger->debug(QStringLiteral("OrganizationRepository.watchOrganizationById(%1): found=%2").arg(organizationId, row ? "true" : "false"));
                // An unknown id becomes nullopt in the stream; the mapper is called only when
                // there is a row to dereference.
                return row ? std::optional<Organization>(organizationToDomain(*row, *clock)) : std::nullopt;
            });
    });
}

} // namespace tovrik
