/*
 * Streams members together with their user accounts, either the whole list of an organisation or
 * one pair of organisation and user. Both methods append their own WHERE clause to a shared join
 * and give it to watchQuery with the two tables involved. Rows then go through the same mapper, so
 * the column aliases of the join are a contract between the SQL and that mapper.
 */
#include "tovrik/infrastructure/repositories/member_user_repository_impl.h"

#include "tovrik/infrastructure/mappers/account_mappers.h"
#include "tovrik/infrastructure/repositories/account_repository_support.h"

namespace tovrik {

namespace {

// Both tables have id and createdAt, so the m_ and u_ aliases keep the columns apart in a row. The
// inner join drops a member whose user row is not stored locally. The final space matters: without
// it an appended clause would read "member.userIdWHERE".
const QString kJoin = QStringLiteral(
    "SELECT member.id AS m_id, member.organizationId AS m_organizationId, member.userId AS m_userId, member.role AS m_role, "
    "member.createdAt AS m_createdAt, user.id AS u_id, user.name AS u_name, user.email AS u_email, "
    "user.emailVerified AS u_emailVerified, user.image AS u_image, user.createdAt AS u_createdAt, user.updatedAt AS u_updatedAt "
    "FROM member INNER JOIN user ON user.id = member.userId ");

} // namespace

MemberUserRepositoryImpl::MemberUserRepositoryImpl(std::shared_ptr<replivo::PowerSyncDatabase> database, foundation::LoggerPtr logger,
                                                   std::shared_ptr<const foundation::Clock> clock)
    : m_database(std::move(database)), m_logger(std::move(logger)), m_clock(std::move(clock))
{
}

foundation::Stream<QList<MemberUser>> MemberUserRepositoryImpl::watchMemberUsers(const QString &organizationId) const
{
    m_logger->debug(QStringLiteral("MemberUserRepository.watchMemberUsers(%1)").arg(organizationId));
    const auto database = m_database;
    const auto logger = m_logger;
    // Both tables are named because the result holds columns of both: a renamed user alters the
    // list though no member row changed.
    return watchQuery<QList<MemberUser>>(database, {QStringLiteral("member"), QStringLiteral("user")}, [database, logger, organizationId] {
        return database->getAll(kJoin + QStringLiteral("WHERE member.organizationId = ? ORDER BY instant_micros(member.createdAt) ASC"), {organizationId})
            .then(QtFuture::Launch::Sync, [logger](const replivo::ResultSet &rows) {
                QList<MemberUser> result;
                for (const auto &row : rows)
                    result.append(memberUserToDomain(row));
                logger->debug(QStringLiteral("MemberUserRepository.watchMemberUsers: Found %1 members").arg(result.size()));
                return result;
            });
    });
}

foundation::Stream<std::optional<MemberUser>> MemberUserRepositoryImpl::watchMemberUser(const QString &organizationId,
                                                                                        const QString &userId) const
{
    m_logger->debug(QStringLiteral("MemberUserRepository.watchMemberUser(org=%1, user=%2)").arg(organizationId, userId));
    const auto database = m_database;
    const auto logger = m_logger;
    return watchQuery<std::optional<MemberUser>>(database, {QStringLiteral("member"), QStringLiteral("user")}, [database, logger, organizationId, userId] {
        // There is no LIMIT, so every matching row reaches singleRow, which picks the one to use.
        return database->getAll(kJoin + QStringLiteral("WHERE member.organizationId = ? AND member.userId = ?"), {organizationId, userId})
            .then(QtFuture::Launch::Sync, [logger](const replivo::ResultSet &rows) {
                const auto row = singleRow(rows);
                logger->debug(row ? QStringLiteral("MemberUserRepository.watchMemberUser: Found")
                                  : QStringLiteral("MemberUserRepository.watchMemberUser: Not found"));
                // A missing member is an ordinary empty value in the stream, not an error, so
                // listeners must handle nullopt.
                return row ? std::optional<MemberUser>(memberUserToDomain(*row)) : std::nullopt;
            });
    });
}

} // namespace tovrik
