/*
 * Opens one database file in local-only and then in synced mode and shows that the schema decides
 * which raw copy the plain view names reach. Two smaller tests cover the provider that has to be
 * given an opened database and the mapping of raw table names in change notices to the names the
 * application uses.
 */
#include "tovrik/infrastructure/database/powersync/make_schema.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/database/powersync/typed_table_updates.h"

#include "../database_fixture.h"
#include "support/event_loop.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tovrik;
using testsupport::quietLogger;

TEST(InitPowerSync, OpensTheStoredModesSchemaAndLogsTheSteps)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("tovrik.db"));
    auto logger = quietLogger();
    PowerSyncDatabasePtr local = testsupport::await(initPowerSyncAt(path, false, logger));
    EXPECT_EQ(testsupport::loggedMessages(logger), (QStringList{"PowerSync initialized", "PowerSync schema refreshed"}));
    EXPECT_EQ(local->schema(), makeSchema(false));
    testsupport::await(local->execute(QStringLiteral("INSERT INTO items(id, name) VALUES ('a', 'Local item')")));
    // In this mode items is a local-only table, and writes to those are not queued for upload, so
    // the queue stays empty.
    EXPECT_EQ(testsupport::await(local->getAll(QStringLiteral("SELECT * FROM ps_crud"))).size(), 0);
    local.reset();

    // Reopened in synced mode (a second object on the path: its warning reaches the application
    // logger), the local row waits behind the inactive view.
    PowerSyncDatabasePtr synced = testsupport::await(initPowerSyncAt(path, true, logger));
    EXPECT_TRUE(testsupport::loggedMessages(logger).contains(QStringLiteral(
        "Multiple instances for the same database have been detected. This can cause unexpected results, please check "
        "your PowerSync client instantiation logic if this is not intentional")));
    // The row was not moved: the local copy is now seen under its inactive name, while items shows
    // the synced copy, which is still empty.
    EXPECT_EQ(testsupport::await(synced->get(QStringLiteral("SELECT name FROM inactive_local_items"))).at(0), QStringLiteral("Local item"));
    EXPECT_EQ(testsupport::await(synced->getAll(QStringLiteral("SELECT * FROM items"))).size(), 0);
}

TEST(PowerSyncInstanceProvider, MustBeOverriddenWithTheOpenedDatabase)
{
    foundation::ProviderContainer bare;
    try {
        // Reading has to throw. If it returned, FAIL() would end the test before the message is
        // compared.
        bare.read(powerSyncInstanceProvider);
        FAIL() << "read without an override";
    } catch (const std::logic_error &error) {
        EXPECT_STREQ(error.what(), "PowerSyncDatabase must be overridden in main() with an initialized instance");
    }
}

TEST(TypedTableUpdates, EitherCopyOfATableCountsAsTheTable)
{
    // One name from each kind of raw table: the synced copy, the local copy of a synced table, a
    // purely local table and the upload queue.
    const auto friendly = replivo::PowerSyncUpdateNotification::fromRawTables(
        {"ps_data__items", "ps_data_local__local_labels", "ps_data_local__label_hierarchy", "ps_crud"});
    ASSERT_TRUE(friendly.has_value());
    // "ps_data_local__local_labels" loses its raw prefix and "local_" and becomes "labels".
    // label_hierarchy has no second copy and keeps its name, and ps_crud, which holds no table's
    // rows, drops out.
    EXPECT_EQ(typedTableUpdates(*friendly), (QSet<QString>{"items", "labels", "label_hierarchy"}));
}
