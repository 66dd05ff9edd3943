#include "tovrik/infrastructure/database/powersync/init_power_sync.h"

#include "tovrik/infrastructure/database/name_collation.h"
#include "tovrik/infrastructure/database/powersync/make_schema.h"
#include "tovrik/infrastructure/database/stored_instant.h"

#include "replivo/database/power_sync_database_impl.h"

#include <QDir>
#include <QStandardPaths>

namespace tovrik {

namespace {

// The database's own logger ("PowerSync"): it keeps and prints nothing itself and passes every
// record on to the application logger, so its warnings are not lost.
foundation::LoggerPtr attachedLogger(const foundation::LoggerPtr &applicationLogger)
{
    foundation::LoggerSettings settings;
    settings.useHistory = false;
    settings.useConsoleLogs = false;
    auto logger = std::make_shared<foundation::Logger>(settings);
    logger->forwardTo(applicationLogger);
    return logger;
}

} // namespace

QString databasePath()
{
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(directory);
    return QDir(directory).filePath(QStringLiteral("tovrik.db"));
}

QFuture<PowerSyncDatabasePtr> initPowerSync(bool syncEnabled, foundation::LoggerPtr logger)
{
    return initPowerSyncAt(databasePath(), syncEnabled, std::move(logger));
}

QFuture<PowerSyncDatabasePtr> initPowerSyncAt(const QString &path, bool syncEnabled, foundation::LoggerPtr logger)
{
    // Before the first connection opens: every connection compares dates and sorts names with them.
    registerInstantFunction();
    registerNameCollation();
    PowerSyncDatabasePtr database = replivo::PowerSyncDatabaseImpl::open(path, makeSchema(syncEnabled), attachedLogger(logger));
    return database->isInitialized()
        .then(QtFuture::Launch::Sync, [database, logger] {
            logger->info(QStringLiteral("PowerSync initialized"));
            return database->refreshSchema();
        })
        .unwrap()
        .then(QtFuture::Launch::Sync, [database, logger] {
            logger->info(QStringLiteral("PowerSync schema refreshed"));
            return database;
        });
}

} // namespace tovrik
