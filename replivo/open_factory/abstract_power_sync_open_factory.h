#pragma once

#include "replivo/database/sqlite_connection.h"
#include "replivo/open_factory/sqlite_options.h"

#include <QString>

#include <memory>

namespace replivo {

// Opens connections to one database file with the sync extension and the connection settings.
// Called on the thread that will use the connection.
class AbstractPowerSyncOpenFactory {
public:
    AbstractPowerSyncOpenFactory(QString path, SqliteOptions options = {})
        : m_path(std::move(path)), m_options(std::move(options))
    {
    }
    virtual ~AbstractPowerSyncOpenFactory() = default;

    const QString &path() const { return m_path; }
    const SqliteOptions &sqliteOptions() const { return m_options; }

    virtual std::unique_ptr<SqliteConnection> open(const SqliteOpenOptions &options) const = 0;

private:
    QString m_path;
    SqliteOptions m_options;
};

} // namespace replivo
