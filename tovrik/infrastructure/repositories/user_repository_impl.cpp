/*
 * Reads users from the local database, either once for a list of ids or as a stream following one
 * id. Both paths turn rows into users with the same mapper, and their callbacks hold copies of the
 * logger and database they need, not this. A failed single read is logged and reaches the caller
 * through its future; a failed watched read becomes an error event.
 */
#include "tovrik/infrastructure/repositories/user_repository_impl.h"

#include "tovrik/infrastructure/database/bound_list.h"
#include "tovrik/infrastructure/mappers/account_mappers.h"
#include "tovrik/infrastructure/repositories/account_repository_support.h"

namespace tovrik {

UserRepositoryImpl::UserRepositoryImpl(std::shared_ptr<replivo::PowerSyncDatabase> database, foundation::LoggerPtr logger,
                                       std::shared_ptr<const foundation::Clock> clock)
    : m_database(std::move(database)), m_logger(std::move(logger)), m_clock(std::move(clock))
{
}

QFuture<QList<User>> UserRepositoryImpl::getUsersByIds(const QStringList &ids) const
{
    // Without ids the answer is an empty list, and the database is not asked.
    if (ids.isEmpty())
        return readyFuture(QList<User>());
    m_logger->debug(QStringLiteral("UserRepository.getUsersByIds(%1 ids)").arg(ids.size()));
    const auto logger = m_logger;
    QFuture<QList<User>> result;
    // A call that throws before it returns a future is turned into a failed one, so both kinds of
    // failure pass through logAndRethrow.
    try {
        // The whole list is one bound value, so the statement's text is the same for any number of
        // ids. Callers must match users by id: unknown ids are missing from the result, a repeated
        // id yields its row once, and no order is set.
        result = m_database->getAll(QStringLiteral("SELECT * FROM user WHERE ") + inBoundList(QStringLiteral("id")), {boundList(ids)})
                     .then(QtFuture::Launch::Sync, [logger](const replivo::ResultSet &rows) {
                         QList<User> users;
                         for (const auto &row : rows)
                             users.append(userToDomain(row));
                         logger->debug(QStringLiteral("UserRepository.getUsersByIds: found %1 users").arg(users.size()));
                         return users;
                     });
    } catch (...) {
        result = failedFuture<QList<User>>(std::current_exception());
    }
    return logAndRethrow(result, m_logger, QStringLiteral("UserRepository.getUsersByIds"));
}

foundation::Stream<std::optional<User>> UserRepositoryImpl::watchUserById(const QString &id) const
{
    m_logger->debug(QStringLiteral("UserRepository.watchUserById(%1)").arg(id));
    const auto database = m_database;
    const auto logger = m_logger;
    // A write to any row of the user table runs this again, so an unchanged user can be delivered
    // repeatedly.
    return watchQuery<std::optional<User>>(database, {QStringLiteral("user")}, [database, logger, id] {
        return database->getAll(QStringLiteral("SELECT * FROM user WHERE id = ?"), {id}).then(QtFuture::Launch::Sync, [logger, id](const replivo::ResultSet &rows) {
            // A missing user is delivered as an empty optional, not as an error, and a later write
            // can still bring the user.
            const auto row = singleRow(rows);
            logger->debug(QStringLiteral("UserRepository.watchUserById(%1): found=%2").arg(id, row ? "true" : "false"));
            return row ? std::optional<User>(userToDomain(*row)) : std::nullopt;
        });
    });
}

} // namespace tovrik
