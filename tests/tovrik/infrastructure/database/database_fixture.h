/*
 * Gives each test a database file in a temporary folder of its own and helpers that wait for
 * statements to finish. A test calls open() first, because sql(), scalar() and column() use the
 * database pointer, which is null until then.
 */
#pragma once

#include "tovrik/infrastructure/database/app_database.h"
#include "tovrik/infrastructure/database/powersync/init_power_sync.h"

#include "support/event_loop.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

inline foundation::LoggerPtr quietLogger()
{
    foundation::LoggerSettings settings;
    settings.useConsoleLogs = false;
    return std::make_shared<foundation::Logger>(settings);
}

// The messages a logger kept, oldest first.
inline QStringList loggedMessages(const foundation::LoggerPtr &logger)
{
    QStringList lines;
    for (const auto &record : logger->history())
        lines.append(record.message);
    return lines;
}

// A database file in a temporary folder, opened in local-only or synced mode, with its typed layer.
class DatabaseFixture : public ::testing::Test {
protected:
    void open(bool syncEnabled = false)
    {
        database = await(tovrik::initPowerSyncAt(path(), syncEnabled, logger));
        // The typed layer is built on the same database handle; its own opening is not awaited
        // here.
        appDatabase = std::make_unique<tovrik::AppDatabase>(database);
    }
    QString path() const { return directory.filePath(QStringLiteral("tovrik.db")); }

    replivo::ResultSet sql(const QString &statement, const QVariantList &parameters = {})
    {
        return await(database->execute(statement, parameters));
    }
    QVariant scalar(const QString &statement, const QVariantList &parameters = {})
    {
        const auto rows = sql(statement, parameters);
        // No row and a NULL in the first column both give a null QVariant.
        return rows.isEmpty() ? QVariant() : rows.at(0).at(0);
    }
    QStringList column(const QString &statement, const QVariantList &parameters = {})
    {
        QStringList values;
        for (const auto &row : sql(statement, parameters))
            values.append(row.at(0).toString());
        return values;
    }

    // Members are destroyed in reverse order, so both database handles are released before the
    // folder is removed. Keep the directory first.
    QTemporaryDir directory;
    foundation::LoggerPtr logger = quietLogger();
    tovrik::PowerSyncDatabasePtr database;
    std::unique_ptr<tovrik::AppDatabase> appDatabase;
};

} // namespace testsupport
