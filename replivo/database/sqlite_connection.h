#pragma once

#include "replivo/database/row.h"

#include <QSet>
#include <QString>
#include <QVariantList>

#include <sqlite3.h>

#include <memory>

namespace replivo {

namespace detail {
struct ChangeTracking;
class StatementCache;
}

// One open SQLite connection, used by one thread at a time. Values are bound as parameters:
// null (an invalid QVariant), bool, integer types, double, QString and QByteArray. Statements run
// by `execute` and `executeBatch` stay prepared for their next run.
//
// It also records which tables its committed transactions changed. The pre-update hook sees every
// row change, including those the update hook misses (WITHOUT ROWID tables, the delete half of
// INSERT OR REPLACE, truncating deletes); the names of a transaction count once it commits and
// are dropped when it rolls back.
class SqliteConnection {
public:
    SqliteConnection(sqlite3 *db, QString name, bool readOnly);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    const QString &name() const { return m_name; }
    bool readOnly() const { return m_readOnly; }
    sqlite3 *handle() const { return m_db; }

    // Runs one statement and answers its rows (none for most writes). Throws SqliteException.
    ResultSet execute(const QString &sql, const QVariantList &parameters = {});
    // Runs one statement once per parameter list, preparing it once.
    void executeBatch(const QString &sql, const QList<QVariantList> &parameterSets);
    // Runs SQL text of one or more statements without parameters.
    void executeScript(const QString &sql);

    // Outside any transaction.
    bool isAutocommit() const;

    // Names of the tables changed by transactions committed since the last call.
    QSet<QString> takeCommittedTables();

private:
    sqlite3 *m_db;
    QString m_name;
    bool m_readOnly;
    std::unique_ptr<detail::ChangeTracking> m_tracking;
    std::unique_ptr<detail::StatementCache> m_statements;
};

} // namespace replivo
