#include "tovrik/infrastructure/database/powersync/switch_to_synced_schema.h"

#include "replivo/database/chain_gate.h"
#include "replivo/database/power_sync_database.h"
#include "replivo/sync/sync_status.h"
#include "tovrik/infrastructure/database/fts5_tables.h"
#include "tovrik/infrastructure/database/label_hierarchy_triggers.h"
#include "tovrik/infrastructure/database/powersync/changelog_edits.h"
#include "tovrik/infrastructure/database/powersync/make_schema.h"
#include "tovrik/infrastructure/database/stored_instant.h"
#include "tovrik/domain/changelog/edit_history.h"
#include "tovrik/domain/value/enum_names.h"

#include "foundation/clock.h"
#include "foundation/futures.h"
#include "foundation/logging/log_error.h"
#include "foundation/logging/logger.h"

#include <QCoreApplication>
#include <QPromise>
#include <QThread>

#include <stdexcept>

namespace tovrik {

namespace {

const QString kEmptyOrganization = QStringLiteral("Cannot migrate with empty organization ID");

QString describe(const replivo::ResultSet &rows)
{
    QStringList parts;
    for (const auto &row : rows)
        parts.append(QStringLiteral("{id: %1, organizationId: %2}").arg(row[QStringLiteral("id")].toString(),
                                                                          row[QStringLiteral("organizationId")].toString()));
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// A row whose id the synced copy already has stays out: the synced row is kept unchanged and no
// upload of the local version is queued over it.
QString copyStatement(const QString &table, const QString &columns, const QString &selected)
{
    return QStringLiteral("INSERT OR IGNORE INTO %1 (%2) SELECT %3 FROM inactive_local_%1 WHERE id NOT IN (SELECT id FROM %1)")
        .arg(table, columns, selected);
}

// The moved history entries that a later edit may still merge into (those of the merge window) hold
// the move's queued transaction: a later edit refused takes only its own part out of them.
void recordMovedEntries(replivo::SqliteConnection &db)
{
    const replivo::ResultSet queued = db.execute(QStringLiteral("SELECT tx_id FROM ps_crud ORDER BY id DESC LIMIT 1"));
    if (queued.isEmpty())
        return;
    changelog_edits::createTable(db);
    const qint64 since = instantValue(foundation::Clock::system()->now().addSeconds(-kMergeWindowSeconds));
    QList<changelog_edits::Edit> edits;
    for (const replivo::Row &row : db.execute(QStringLiteral("SELECT c.id, c.data, c.elementId, c.modificationType FROM changelog c"
                                                             " JOIN inactive_local_changelog l ON l.id = c.id WHERE c.createdAtInstant >= ?"),
                                              {since})) {
        const auto changes = decodeChangeData(row.at(1).toString());
        if (changes.isLeft())
            continue;
        const auto type = foundation::enumFromName<ChangelogModificationType>(row.at(3).toString()).value_or(ChangelogModificationType::update);
        edits.append({row.at(0).toString(), changes.right(), changelog_edits::elementsOf(row.at(2).toString(), type, changes.right())});
    }
    changelog_edits::record(db, queued.first().at(0).toLongLong(), edits);
}

void moveLocalRows(replivo::SqliteConnection &db, const QString &organizationId, const foundation::LoggerPtr &logger)
{
    const QVariantList organization = {organizationId};
    logger->debug(QStringLiteral("Migration: Inserting labels"));
    db.execute(copyStatement(QStringLiteral("labels"),
                             QStringLiteral("id, type, iconCode, iconBackgroundColor, name, parentId, organizationId, createdAt, updatedAt"),
                             QStringLiteral("id, type, iconCode, iconBackgroundColor, name, parentId, ?, createdAt, updatedAt")),
               organization);
    logger->info(QStringLiteral("Local items before migration: ") +
                 describe(db.execute(QStringLiteral("SELECT id, organizationId FROM inactive_local_items"))));
    const QString itemColumns = QStringLiteral(
        "id, name, count, instancesType, itemId, description, expirationDate, locationId, lastCheckinDatetime, typeId, "
        "lastModifiedByUserId, lastPrintedAt, lastPrintedCount, lastPrintedByUserId, %1, createdAt, updatedAt");
    db.execute(copyStatement(QStringLiteral("items"), itemColumns.arg(QStringLiteral("organizationId")), itemColumns.arg(QStringLiteral("?"))),
               organization);
    db.execute(copyStatement(QStringLiteral("items_labels"), QStringLiteral("id, itemId, labelId, organizationId, createdAt, updatedAt"),
                             QStringLiteral("id, itemId, labelId, ?, createdAt, updatedAt")),
               organization);
    db.execute(copyStatement(QStringLiteral("user_settings"), QStringLiteral("id, userId, data, createdAt, updatedAt"),
                             QStringLiteral("id, userId, data, createdAt, updatedAt")));
    db.execute(copyStatement(QStringLiteral("changelog"),
                             QStringLiteral("id, data, elementType, elementId, type, modificationType, userId, userName, "
                                            "organizationId, createdAt, updatedAt"),
                             QStringLiteral("id, data, elementType, elementId, type, coalesce(modificationType, 'update'), "
                                            "userId, userName, ?, createdAt, updatedAt")),
               organization);
    recordMovedEntries(db);
    for (const char *table : {"labels", "items", "items_labels", "user_settings", "changelog"})
        db.execute(QStringLiteral("DELETE FROM inactive_local_%1").arg(QLatin1String(table)));
    logger->info(QStringLiteral("Synced items after INSERT: ") + describe(db.execute(QStringLiteral("SELECT id, organizationId FROM items"))));

    // Deleting the local copies fired the delete triggers for labels that share their ids with the
    // copies just made: the hierarchy and search rows are made again from what is now stored.
    db.execute(QStringLiteral("DELETE FROM label_hierarchy"));
    populateExistingLabelHierarchy(db);
    refillFts5Table(db, itemsFtsColumns(), QStringLiteral("items"));
    refillFts5Table(db, labelsFtsColumns(), QStringLiteral("labels"));
}

void applySchema(replivo::PowerSyncDatabase &database, bool syncEnabled)
{
    replivo::awaitAnswer(database.updateSchema(makeSchema(syncEnabled)));
    replivo::awaitAnswer(database.refreshSchema());
}

void runSwitch(const PowerSyncDatabasePtr &database, const QString &organizationId,
               const LocalSettingsRepositoryPtr &settings, const SyncReconnect &reconnect, const foundation::LoggerPtr &logger)
{
    const replivo::SyncStatus status = database->currentStatus();
    const bool wasConnected = status.connected;
    if (status.connected || status.connecting) {
        replivo::awaitAnswer(database->disconnect());
        for (;;) {
            const replivo::SyncStatus now = database->currentStatus();
            if (!now.connected && !now.connecting)
                break;
            QThread::msleep(50);
        }
    }

    logger->info(QStringLiteral("Switching to synced schema"));
    bool moved = false;
    try {
        applySchema(*database, true);
        logger->info(QStringLiteral("Migrating data"));
        replivo::awaitAnswer(
            database->writeTransaction([organizationId, logger](replivo::SqliteConnection &db) { moveLocalRows(db, organizationId, logger); }));
        moved = true;
        logger->info(QStringLiteral("Switched to synced schema"));
        // The settings belong to the main thread.
        foundation::runOnMainThread([settings] { return settings->setSyncEnabled(true); }).waitForFinished();
        foundation::runOnMainThread([settings] { return settings->setNeedsMigration(false); }).waitForFinished();
        logger->info(QStringLiteral("Sync mode enabled, migration flag cleared"));
    } catch (...) {
        if (!moved) {
            // Nothing was moved: the local-only schema shows the register again, as the settings say.
            try {
                applySchema(*database, false);
            } catch (...) {
                logger->error(QStringLiteral("Restoring the local-only schema failed"), foundation::LogError(std::current_exception()));
            }
        } else {
            // The rows now live in the synced copies: only the synced schema shows them. The next
            // start finds the settings unchanged and switches again, which moves nothing more.
            logger->error(QStringLiteral("The data was moved, but the settings could not record sync mode"),
                          foundation::LogError(std::current_exception()));
        }
        throw;
    }

    if (wasConnected && reconnect)
        reconnect().waitForFinished();
}

} // namespace

QFuture<void> switchToSyncedSchema(PowerSyncDatabasePtr database, const QString &organizationId,
                                   LocalSettingsRepositoryPtr localSettingsRepository, SyncReconnect reconnect,
                                   foundation::LoggerPtr logger)
{
    if (organizationId.isEmpty()) {
        logger->warning(kEmptyOrganization);
        return foundation::failedFuture<void>(std::invalid_argument(kEmptyOrganization.toStdString()));
    }
    // The steps wait for one another; they run on a thread of their own so that the caller's
    // thread keeps delivering what they wait for.
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> result = promise->future();
    promise->start();
    QThread *thread = QThread::create([=]() mutable {
        std::exception_ptr failure;
        try {
            runSwitch(database, organizationId, localSettingsRepository, reconnect, logger);
        } catch (...) {
            failure = std::current_exception();
        }
        // The settings repository and the reconnect step belong to the caller's (main) thread:
        // their last references go back there with the answer, never end on this thread.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [promise, failure, settings = std::move(localSettingsRepository),
                                                                  reconnect = std::move(reconnect)]() mutable {
            settings.reset();
            reconnect = {};
            if (failure)
                promise->setException(failure);
            promise->finish();
        });
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return result;
}

} // namespace tovrik
