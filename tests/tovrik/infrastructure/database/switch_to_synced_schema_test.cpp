#include "database_fixture.h"

#include "tovrik/infrastructure/local_storage/temporary_settings.h"

#include "tovrik/infrastructure/database/powersync/make_schema.h"
#include "tovrik/infrastructure/database/powersync/schema_refresh_trigger.h"
#include "tovrik/infrastructure/database/powersync/switch_to_synced_schema.h"

#include "foundation/clock.h"
#include "foundation/providers/provider_container.h"

#include <atomic>

using namespace tovrik;
using testsupport::await;

namespace {

class SwitchToSyncedSchemaTest : public testsupport::DatabaseFixture {
protected:
    void SetUp() override
    {
        open(false);
        await(appDatabase->opened());
        // The local-only register: a location tree, an item with a tag, a history entry, settings.
        sql(QStringLiteral("INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, parentId, organizationId, createdAt, "
                           "updatedAt) VALUES ('A', 'location', 1, '#ff000000', 'Dům', NULL, '', 'c', 'u'), "
                           "('B', 'location', 1, '#ff000000', 'Sklep', 'A', '', 'c', 'u'), "
                           "('T', 'tag', 1, '#ff000000', 'Nářadí', NULL, '', 'c', 'u')"));
        sql(QStringLiteral("INSERT INTO items (id, name, count, instancesType, itemId, locationId, organizationId, createdAt, updatedAt) "
                           "VALUES ('i1', 'Kůň', 1, 'independent', 'K1', 'B', '', 'c', 'u'), "
                           "('dup', 'Local copy', 1, 'independent', 'D1', NULL, '', 'c', 'u')"));
        sql(QStringLiteral("INSERT INTO items_labels (id, itemId, labelId, organizationId, createdAt, updatedAt) "
                           "VALUES ('il', 'i1', 'T', '', 'c', 'u')"));
        sql(QStringLiteral("INSERT INTO changelog (id, data, elementType, elementId, type, modificationType, organizationId, "
                           "createdAt, updatedAt) VALUES ('c1', '{}', 'item', 'i1', 'update', NULL, '', 'c', 'u')"));
        sql(QStringLiteral("INSERT INTO user_settings (id, userId, data) VALUES ('s1', 'u1', '{}')"));
        // The synced copy already holds a row with one of the local ids.
        sql(QStringLiteral("INSERT INTO inactive_synced_items (id, name, count, instancesType, itemId, organizationId) "
                           "VALUES ('dup', 'Synced copy', 1, 'independent', 'D1', 'org')"));
        sql(QStringLiteral("DELETE FROM ps_crud"));
        await(settings.repository->setNeedsMigration(true));
    }

    QFuture<void> runSwitch(const QString &organizationId, SyncReconnect reconnect = {})
    {
        return switchToSyncedSchema(database, organizationId, settings.repository, std::move(reconnect), logger);
    }

    // "<isSyncEnabled> <needsMigration>" of the stored record.
    QString syncFlags() const
    {
        const LocalSettings record = settings.service->getSettings();
        return QStringLiteral("%1 %2").arg(record.isSyncEnabled ? "sync" : "local", record.needsMigration ? "needs-migration" : "migrated");
    }

    // The real settings, which the switch must write on the main thread.
    testsupport::TemporarySettings settings{testsupport::quietLogger()};
};

TEST_F(SwitchToSyncedSchemaTest, AnEmptyOrganizationIsRefused)
{
    try {
        await(runSwitch(QString()));
        FAIL() << "an empty id was accepted";
    } catch (const std::invalid_argument &error) {
        EXPECT_STREQ(error.what(), "Cannot migrate with empty organization ID");
    }
    EXPECT_TRUE(testsupport::loggedMessages(logger).contains(QStringLiteral("Cannot migrate with empty organization ID")));
    EXPECT_EQ(database->schema(), makeSchema(false));
    EXPECT_EQ(syncFlags(), "local needs-migration");
}

TEST_F(SwitchToSyncedSchemaTest, MovesTheLocalRowsIntoTheOrganization)
{
    await(runSwitch(QStringLiteral("org")));

    EXPECT_EQ(database->schema(), makeSchema(true));
    EXPECT_EQ(syncFlags(), "sync migrated");
    EXPECT_EQ(column(QStringLiteral("SELECT id || ':' || organizationId FROM labels ORDER BY id")), (QStringList{"A:org", "B:org", "T:org"}));
    EXPECT_EQ(column(QStringLiteral("SELECT id || ':' || name FROM items ORDER BY id")), (QStringList{"dup:Synced copy", "i1:Kůň"}));
    EXPECT_EQ(column(QStringLiteral("SELECT organizationId FROM items_labels")), QStringList{"org"});
    EXPECT_EQ(column(QStringLiteral("SELECT modificationType || ':' || organizationId FROM changelog")), QStringList{"update:org"});
    EXPECT_EQ(column(QStringLiteral("SELECT userId FROM user_settings")), QStringList{"u1"});
    for (const char *table : {"labels", "items", "items_labels", "user_settings", "changelog"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM inactive_local_%1").arg(QLatin1String(table))).toInt(), 0) << table;

    // Every moved row is queued for upload as a PUT; the kept synced row is not.
    const QStringList queued = column(QStringLiteral("SELECT json_extract(data, '$.op') || ' ' || json_extract(data, '$.type') || ' ' || "
                                                     "json_extract(data, '$.id') FROM ps_crud ORDER BY id"));
    EXPECT_EQ(queued, (QStringList{"PUT labels A", "PUT labels B", "PUT labels T", "PUT items i1", "PUT items_labels il",
                                   "PUT user_settings s1", "PUT changelog c1"}));

    // Hierarchy and search rows describe the moved rows.
    EXPECT_EQ(column(QStringLiteral("SELECT ancestorId || descendantId || depth || ' ' || path || ' ' || organizationId "
                                    "FROM label_hierarchy ORDER BY ancestorId, descendantId")),
              (QStringList{"AA0 Dům org", "AB1 Dům > Sklep org", "BB0 Sklep org", "TT0 Nářadí org"}));
    EXPECT_EQ(column(QStringLiteral("SELECT id FROM fts_items WHERE fts_items MATCH 'kun'")), QStringList{"i1"});
    EXPECT_EQ(column(QStringLiteral("SELECT id FROM fts_labels WHERE fts_labels MATCH 'naradi'")), QStringList{"T"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM fts_items")).toInt(), 2);

    const QStringList lines = testsupport::loggedMessages(logger);
    for (const char *line : {"Switching to synced schema", "Migrating data", "Migration: Inserting labels", "Switched to synced schema",
                             "Sync mode enabled, migration flag cleared"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
}

// A history entry of the merge window moves with the register and holds the move's queued edit: a
// later edit merged into it and refused takes only its own part out of it. An older one holds none.
TEST_F(SwitchToSyncedSchemaTest, AMovedRecentHistoryEntryHoldsTheMove)
{
    const QString now = foundation::Clock::system()->now().toIsoString();
    sql(QStringLiteral("INSERT INTO changelog (id, data, elementType, elementId, type, modificationType, organizationId, createdAt, updatedAt)"
                       " VALUES ('c2', '{}', 'item', 'i1', 'data', 'create', '', ?, ?)"),
        {now, now});
    await(runSwitch(QStringLiteral("org")));

    EXPECT_EQ(column(QStringLiteral("SELECT e.changelog_id || ' ' || e.elements FROM changelog_edits e"
                                    " WHERE e.tx_id = (SELECT tx_id FROM ps_crud WHERE json_extract(data, '$.id') = 'c2')")),
              QStringList{R"(c2 ["i1"])"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM changelog_edits")).toInt(), 1);
}

TEST_F(SwitchToSyncedSchemaTest, AFailedMoveLeavesTheLocalOnlySchemaInForce)
{
    sql(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ps_data__items BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_ANY_THROW(await(runSwitch(QStringLiteral("org"))));
    EXPECT_EQ(database->schema(), makeSchema(false));
    EXPECT_EQ(syncFlags(), "local needs-migration");
    // The move was rolled back: the register still shows its local rows.
    EXPECT_EQ(column(QStringLiteral("SELECT id FROM items ORDER BY id")), (QStringList{"dup", "i1"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM inactive_synced_items")).toInt(), 1);
}

// Once the move has committed the rows live in the synced copies: a settings file the disk refuses
// after it must not hide them. The settings hold the sync mode in memory (the user is told they
// were not saved), and the file left as it was makes the next start switch again, which moves
// nothing more.
TEST_F(SwitchToSyncedSchemaTest, ASettingsFileRefusedAfterTheMoveKeepsTheRegisterVisible)
{
    settings.breakStorage();
    EXPECT_NO_THROW(await(runSwitch(QStringLiteral("org"))));
    EXPECT_EQ(database->schema(), makeSchema(true));
    EXPECT_EQ(syncFlags(), "sync migrated");
    EXPECT_EQ(column(QStringLiteral("SELECT id || ':' || name FROM items ORDER BY id")), (QStringList{"dup:Synced copy", "i1:Kůň"}));
}

// Connected: disconnect, move, reconnect; only connecting: disconnect, move, no reconnect.
TEST_F(SwitchToSyncedSchemaTest, ASyncConnectionIsStoppedAndOnlyAnEstablishedOneResumed)
{
    for (const bool established : {true, false}) {
        SCOPED_TRACE(established);
        if (!established) {
            // A fresh register for the second round.
            sql(QStringLiteral("INSERT INTO inactive_local_items (id, name, count, instancesType, itemId, organizationId) "
                               "VALUES ('i2', 'Saw', 1, 'independent', 'S1', '')"));
            await(database->updateSchema(makeSchema(false)));
        }
        replivo::SyncStatus status;
        status.connected = established;
        status.connecting = !established;
        database->setStatus(status);
        std::atomic<int> reconnects = 0;
        await(runSwitch(QStringLiteral("org"), [&reconnects] {
            ++reconnects;
            return QtFuture::makeReadyFuture();
        }));
        EXPECT_EQ(reconnects, established ? 1 : 0);
        EXPECT_FALSE(database->currentStatus().connected);
        EXPECT_FALSE(database->currentStatus().connecting);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT organizationId FROM items WHERE id = 'i2'")), QStringLiteral("org"));
}

TEST(SchemaRefreshTrigger, CountsUpFromZero)
{
    foundation::ProviderContainer container;
    EXPECT_EQ(container.read(schemaRefreshTriggerProvider), 0);
    container.notifier(schemaRefreshTriggerProvider).refresh();
    container.notifier(schemaRefreshTriggerProvider).refresh();
    EXPECT_EQ(container.read(schemaRefreshTriggerProvider), 2);
}

// A register whose typed layer never opened has no search or hierarchy tables to mend yet.
TEST(SwitchBeforeTheLayerOpened, StillMovesTheRows)
{
    QTemporaryDir directory;
    auto logger = testsupport::quietLogger();
    auto database = await(initPowerSyncAt(directory.filePath(QStringLiteral("tovrik.db")), false, logger));
    await(database->execute(QStringLiteral("INSERT INTO items (id, name, itemId, organizationId) VALUES ('i', 'Drill', 'A1', '')")));
    testsupport::TemporarySettings settings(logger);
    await(switchToSyncedSchema(database, QStringLiteral("org"), settings.repository, {}, logger));
    EXPECT_TRUE(settings.repository->getSyncEnabled());
    EXPECT_EQ(await(database->get(QStringLiteral("SELECT organizationId FROM items"))).at(0), QStringLiteral("org"));
}

} // namespace
