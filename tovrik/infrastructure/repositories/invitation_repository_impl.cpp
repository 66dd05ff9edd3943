/*
 * Offers an organisation's invitations as a stream of lists, newest first. watchQuery receives the
 * invitation table's name and a read that selects the rows, maps each to its domain value and logs
 * how many there were.
 */
#include "tovrik/infrastructure/repositories/invitation_repository_impl.h"

#include "tovrik/infrastructure/mappers/account_mappers.h"
#include "tovrik/infrastructure/repositories/account_repository_support.h"

namespace tovrik {

InvitationRepositoryImpl::InvitationRepositoryImpl(std::shared_ptr<replivo::PowerSyncDatabase> database, foundation::LoggerPtr logger,
                                                   std::shared_ptr<const foundation::Clock> clock)
    : m_database(std::move(database)), m_logger(std::move(logger)), m_clock(std::move(clock))
{
}

foundation::Stream<QList<Invitation>> InvitationRepositoryImpl::watchOrganizationInvitations(const QString &organizationId) const
{
    m_logger->debug(QStringLiteral("InvitationRepository.watchOrganizationInvitations(%1)").arg(organizationId));
    // The read runs after this method has returned, so it captures copies of the shared pointers
    // and the id rather than `this`.
    const auto database = m_database;
    const auto logger = m_logger;
    return watchQuery<QList<Invitation>>(database, {QStringLiteral("invitation")}, [database, logger, organizationId] {
        // Sorting goes by the instant computed from createdAt, not by its stored text, whose
        // alphabetical order need not be the order in time.
        return database->getAll(QStringLiteral("SELECT * FROM invitation WHERE organizationId = ? ORDER BY instant_micros(createdAt) DESC"), {organizationId})
            .then(QtFuture::Launch::Sync, [logger](const replivo::ResultSet &rows) {
                QList<Invitation> result;
                for (const auto &row : rows)
                    result.append(invitationToDomain(row));
                logger->debug(QStringLiteral("InvitationRepository.watchOrganizationInvitations: Found %1 invitations").arg(result.size()));
                return result;
            });
    });
}

} // namespace tovrik
