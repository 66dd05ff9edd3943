/*
 * Streams the members of one organisation from the local database. The method hands a table name
 * and a query function to watchQuery, and the rows of a run are mapped to domain objects in a
 * synchronous continuation.
 */
#include "tovrik/infrastructure/repositories/member_repository_impl.h"

#include "tovrik/infrastructure/mappers/account_mappers.h"
#include "tovrik/infrastructure/repositories/account_repository_support.h"

namespace tovrik {

MemberRepositoryImpl::MemberRepositoryImpl(std::shared_ptr<replivo::PowerSyncDatabase> database, foundation::LoggerPtr logger,
                                           std::shared_ptr<const foundation::Clock> clock)
    : m_database(std::move(database)), m_logger(std::move(logger)), m_clock(std::move(clock))
{
}

foundation::Stream<QList<Member>> MemberRepositoryImpl::watchOrganizationMembers(const QString &organizationId) const
{
    m_logger->debug(QStringLiteral("MemberRepository.watchOrganizationMembers(%1)").arg(organizationId));
    const auto database = m_database;
    const auto logger = m_logger;
    // The lambda holds copies of the shared pointers and the id, not `this`, so the stream stays
    // usable after the repository is destroyed.
    return watchQuery<QList<Member>>(database, {QStringLiteral("member")}, [database, logger, organizationId] {
        // instant_micros is not built into SQLite, so the connection must have it registered; rows
        // sort by its result, not by the createdAt text.
        return database->getAll(QStringLiteral("SELECT * FROM member WHERE organizationId = ? ORDER BY instant_micros(createdAt) ASC"), {organizationId})
            .then(QtFuture::Launch::Sync, [logger](const replivo::ResultSet &rows) {
                QList<Member> result;
                for (const auto &row : rows)
                    result.append(memberToDomain(row));
                logger->debug(QStringLiteral("MemberRepository.watchOrganizationMembers: Found %1 members").arg(result.size()));
                return result;
            });
    });
}

} // namespace tovrik
