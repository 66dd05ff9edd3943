/*
 * Builds the one-statement calls on top of read() and write(): each wraps the statement in an
 * action that runs later on a connection's worker thread. The caller gets a future at once.
 */
#include "replivo/database/power_sync_database.h"

namespace replivo {

QFuture<ResultSet> PowerSyncDatabase::execute(const QString &sql, const QVariantList &parameters)
{
    // The text and parameters are captured by value, because the caller's references may be gone
    // when the job runs.
    return write([sql, parameters](SqliteConnection &connection) { return connection.execute(sql, parameters); });
}

QFuture<ResultSet> PowerSyncDatabase::getAll(const QString &sql, const QVariantList &parameters)
{
    return read([sql, parameters](SqliteConnection &connection) { return connection.execute(sql, parameters); });
}

QFuture<Row> PowerSyncDatabase::get(const QString &sql, const QVariantList &parameters)
{
    return read([sql, parameters](SqliteConnection &connection) {
        ResultSet rows = connection.execute(sql, parameters);
        if (rows.isEmpty())
            throw StateError(QStringLiteral("No element"));
        // Further rows are ignored, not treated as an error.
        return rows.first();
    });
}

QFuture<std::optional<Row>> PowerSyncDatabase::getOptional(const QString &sql, const QVariantList &parameters)
{
    return read([sql, parameters](SqliteConnection &connection) -> std::optional<Row> {
        ResultSet rows = connection.execute(sql, parameters);
        if (rows.isEmpty())
            return std::nullopt;
        return rows.first();
    });
}

} // namespace replivo
