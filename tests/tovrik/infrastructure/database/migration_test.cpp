/*
 * Runs the schema steps from several starting points and checks what each leaves behind. The steps
 * start with opened() or a first statement on the application layer, not with open() in SetUp, so
 * a test has time to shape the file and set user_version before them. That number alone decides
 * which steps run. Once a layer has opened, a test that needs another run builds a second
 * AppDatabase on the same database.
 */
#include "database_fixture.h"

#include "tovrik/infrastructure/database/app_database_migration.h"
#include "tovrik/infrastructure/database/app_database_providers.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"

#include "foundation/providers/provider_container.h"

using namespace tovrik;
using testsupport::await;

namespace {

class MigrationTest : public testsupport::DatabaseFixture {
protected:
    // Opens the file under the sync-client schema only: user_version is still 0, and the
    // application's triggers don't exist.
    void SetUp() override { open(); }

    // The file as an earlier release left it at `version`.
    void prepare(int version) { sql(QStringLiteral("PRAGMA user_version = %1").arg(version)); }
    // Asks SQLite for the stored number, so it tells what reached the file even after a failed
    // opening.
    int version() { return scalar(QStringLiteral("PRAGMA user_version")).toInt(); }
    int triggers(const QString &pattern)
    {
        // In LIKE, % stands for any text and _ for any one character. A pattern without %
        // therefore matches names of its own length only.
        return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE ?"), {pattern}).toInt();
    }
    void addLabels()
    {
        // B lies under A, so a filled hierarchy has 3 rows: A with itself, B with itself and A
        // with B. Before opening there are no triggers, and these inserts leave it empty.
        sql(QStringLiteral("INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, parentId, organizationId) "
                           "VALUES ('A', 'location', 1, '#ff000000', 'A', NULL, ''), ('B', 'location', 1, '#ff000000', 'B', 'A', '')"));
    }
    int hierarchyRows() { return scalar(QStringLiteral("SELECT count(*) FROM label_hierarchy")).toInt(); }
};

TEST_F(MigrationTest, ANewFileIsCreatedOnce)
{
    await(appDatabase->opened());
    EXPECT_EQ(version(), kAppDatabaseSchemaVersion);
    // Items and labels, each in two raw copies, with a trigger for insert, update and delete: 2 *
    // 2 * 3.
    EXPECT_EQ(triggers("fts_%"), 12);
    EXPECT_EQ(triggers("hierarchy_%"), 6);
    EXPECT_EQ(triggers("item_name_key_%"), 6);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN ('fts_items', 'fts_labels')")).toInt(), 2);

    // A second opening runs nothing: pairs removed by hand stay removed.
    addLabels();
    // The triggers have filled the pairs by now. Emptying them gives the second opening something
    // to restore, were it to run a step.
    sql(QStringLiteral("DELETE FROM label_hierarchy"));
    AppDatabase again(database);
    await(again.opened());
    EXPECT_EQ(hierarchyRows(), 0);
}

TEST_F(MigrationTest, Version16FillsMissingModificationTypesAndRebuildsTheHierarchy)
{
    addLabels();
    // One entry lacks its modificationType and one has 'print'. The step must fill the first and
    // leave the second, so it may touch NULLs only.
    sql(QStringLiteral("INSERT INTO changelog (id, data, elementType, elementId, type, modificationType, organizationId) "
                       "VALUES ('c1', '{}', 'item', 'i', 'update', NULL, ''), ('c2', '{}', 'item', 'i', 'update', 'print', '')"));
    prepare(16);
    await(appDatabase->opened());
    EXPECT_EQ(column(QStringLiteral("SELECT modificationType FROM changelog ORDER BY id")), (QStringList{"update", "print"}));
    // The labels were stored before any trigger existed, so these 3 rows come from the rebuild.
    EXPECT_EQ(hierarchyRows(), 3);
    EXPECT_EQ(version(), kAppDatabaseSchemaVersion);
}

TEST_F(MigrationTest, Version10RebuildsTheItemSearchFromBothCopies)
{
    // An older shape of the search table, with fewer columns and a trigger name that has no suffix
    // for the copy.
    sql(QStringLiteral("CREATE VIRTUAL TABLE fts_items USING fts5(id UNINDEXED, name)"));
    // This trigger watches the synced copy only and stores the word 'stale'. Item 's' is thus
    // indexed wrongly and 'l' not at all, so neither search word below would match if the old
    // table were kept.
    sql(QStringLiteral("CREATE TRIGGER fts_insert_trigger_items AFTER INSERT ON ps_data__items BEGIN "
                       "INSERT INTO fts_items(rowid, id, name) VALUES (NEW.rowid, NEW.id, 'stale'); END"));
    sql(QStringLiteral("INSERT INTO items (id, name, itemId, organizationId) VALUES ('l', 'Kůň', 'X', '')"));
    sql(QStringLiteral("INSERT INTO inactive_synced_items (id, name, itemId, organizationId) VALUES ('s', 'Pes', 'Y', '')"));
    prepare(10);
    await(appDatabase->opened());
    // The pattern has no %, so triggers with a longer name, such as one ending in "_local", aren't
    // counted: only the old one has to be gone.
    EXPECT_EQ(triggers("fts_insert_trigger_items"), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT id FROM fts_items WHERE fts_items MATCH 'kun OR pes' ORDER BY id")), (QStringList{"l", "s"}));
    EXPECT_EQ(version(), kAppDatabaseSchemaVersion);
}

TEST_F(MigrationTest, Version19MakesTheSearchUpdateTriggersSkipUnchangedTexts)
{
    await(appDatabase->opened());
    const QString current = QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'fts_update_trigger_items_local'");
    // sqlite_master keeps the text of the CREATE statement, so a freshly made trigger serves as
    // the model for the upgraded one.
    const QString made = scalar(current).toString();
    sql(QStringLiteral("DROP TRIGGER fts_update_trigger_items_local"));
    // Has no WHEN clause, so it fires on every update. The negative row number keeps the copies
    // apart in the search table: local row 5 uses search row -5.
    sql(QStringLiteral("CREATE TRIGGER fts_update_trigger_items_local AFTER UPDATE ON ps_data_local__local_items BEGIN "
                       "UPDATE fts_items SET name = json_extract(NEW.data, '$.name') WHERE rowid = -(NEW.rowid); END"));
    prepare(19);
    // The fixture's layer has already opened; a new one reads the lowered version and runs the
    // later steps.
    AppDatabase again(database);
    await(again.opened());
    // Equal text shows that the trigger was replaced, which the count of 12 alone could not tell.
    EXPECT_EQ(scalar(current).toString(), made);
    EXPECT_EQ(triggers("fts_%"), 12);
}

TEST_F(MigrationTest, Version20AddsTheNameKeysAlone)
{
    addLabels();
    prepare(20);
    await(appDatabase->opened());
    // The file never had these triggers and the steps that make them belong to versions up to 20,
    // so zero proves that those were skipped.
    EXPECT_EQ(triggers("fts_%") + triggers("hierarchy_%"), 0);
    EXPECT_EQ(triggers("item_name_key_%"), 6);
    EXPECT_EQ(hierarchyRows(), 0);
}

// The name keys as version 21 left them: no location, and triggers that follow renames only.
TEST_F(MigrationTest, Version21GivesTheNameKeysTheirItemsLocationsAndFollowsMoves)
{
    await(appDatabase->opened());
    sql(QStringLiteral("INSERT INTO items (id, name, locationId, organizationId) VALUES ('a', 'A', 'L1', ''), ('b', 'B', NULL, '')"));
    sql(QStringLiteral("INSERT INTO inactive_synced_items (id, name, locationId, organizationId) VALUES ('s', 'S', 'L2', '')"));
    sql(QStringLiteral("DROP TABLE item_name_keys"));
    sql(QStringLiteral("CREATE TABLE item_name_keys(id TEXT PRIMARY KEY NOT NULL, key BLOB) WITHOUT ROWID"));
    sql(QStringLiteral("CREATE INDEX item_name_keys_order ON item_name_keys(key, id)"));
    // Item 's' gets no key row, which matters for the moves at the end. The short blobs only have
    // to be recognisable afterwards.
    sql(QStringLiteral("INSERT INTO item_name_keys(id, key) VALUES ('a', x'01'), ('b', x'02')"));
    // Puts back, for each raw copy, an update trigger that looks at the name alone; with it a
    // change of locationId would leave the key as it was.
    for (const char *copy : {"synced", "local"}) {
        const QString trigger = QStringLiteral("item_name_key_update_%1").arg(QLatin1String(copy));
        sql(QStringLiteral("DROP TRIGGER %1").arg(trigger));
        sql(QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE ON %2 WHEN json_extract(OLD.data, '$.name') IS NOT json_extract(NEW.data, '$.name') "
                           "BEGIN UPDATE item_name_keys SET key = NULL WHERE id = NEW.id; END")
                .arg(trigger, QLatin1String(copy) == QLatin1String("synced") ? QStringLiteral("ps_data__items") : QStringLiteral("ps_data_local__local_items")));
    }
    prepare(21);
    AppDatabase again(database);
    await(again.opened());
    // In the rows read next, quote() shows a blob as X'01', so a key reset to NULL would be seen
    // at once. 'b' has no location and shows '-', and 's' still has no row.
    EXPECT_EQ(version(), kAppDatabaseSchemaVersion);
    // The keys stay current (no key is made again), with their items' locations.
    EXPECT_EQ(column(QStringLiteral("SELECT id || ':' || quote(key) || ':' || coalesce(locationId, '-') FROM item_name_keys ORDER BY id")),
              (QStringList{"a:X'01':L1", "b:X'02':-"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'item_name_keys_location_order'")).toInt(), 1);
    EXPECT_EQ(triggers("item_name_key_%"), 6);
    // A move marks the key stale, in either copy.
    sql(QStringLiteral("UPDATE items SET locationId = 'L2' WHERE id = 'a'"));
    // 's' had no key row until now, so the trigger has to add one with a NULL key, while for 'a'
    // it clears the stored key. 'b' didn't move and must stay out of the list.
    sql(QStringLiteral("UPDATE inactive_synced_items SET locationId = 'L1' WHERE id = 's'"));
    EXPECT_EQ(column(QStringLiteral("SELECT id FROM item_name_keys WHERE key IS NULL ORDER BY id")), (QStringList{"a", "s"}));
    // Also compares each index with its table, so it would tell if the upgraded key table and its
    // indexes disagreed after the moves.
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

TEST_F(MigrationTest, TheCurrentVersionRunsNoStep)
{
    addLabels();
    prepare(kAppDatabaseSchemaVersion);
    await(appDatabase->opened());
    // Nothing the steps make is there, yet none runs: the stored version is believed and the
    // tables aren't inspected.
    EXPECT_EQ(triggers("fts_%") + triggers("hierarchy_%") + triggers("item_name_key_%"), 0);
    EXPECT_EQ(hierarchyRows(), 0);
}

// Under the sync-client schema labels is a view that already has parentId and its index.
TEST_F(MigrationTest, AFileBelowVersion3ReachesTheCurrentVersion)
{
    addLabels();
    prepare(2);
    await(appDatabase->opened());
    EXPECT_EQ(version(), kAppDatabaseSchemaVersion);
    // Going through all the later steps includes the hierarchy rebuild, hence A, B and their link.
    EXPECT_EQ(hierarchyRows(), 3);
}

TEST_F(MigrationTest, AFailingStepKeepsTheVersionAndFailsEveryStatement)
{
    // The NULL gives the step a row to update. Without it the refusing trigger would never fire
    // and the opening would succeed.
    sql(QStringLiteral("INSERT INTO changelog (id, data, elementType, elementId, type, modificationType, organizationId) "
                       "VALUES ('c1', '{}', 'item', 'i', 'update', NULL, '')"));
    sql(QStringLiteral("CREATE TRIGGER refuse AFTER UPDATE ON ps_data_local__local_changelog BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    prepare(16);
    EXPECT_ANY_THROW(await(appDatabase->opened()));
    // The statement has nothing to do with the failed step. It fails because the layer refuses all
    // work after a failed opening.
    EXPECT_ANY_THROW(await(appDatabase->customSelect(QStringLiteral("SELECT 1"))));
    // The version moves on only with success, so a later start finds 16 and tries the step again.
    EXPECT_EQ(version(), 16);
}

TEST_F(MigrationTest, TheProvidedLayerOpensWithItsFirstStatement)
{
    foundation::ProviderContainer container({powerSyncInstanceProvider.overrideWithValue(database)});
    const AppDatabasePtr layer = container.read(appDatabaseProvider);
    // Reading the provider only builds the layer: the file is untouched until the first statement,
    // which waits for the steps before it runs.
    EXPECT_EQ(version(), 0);
    await(layer->customSelect(QStringLiteral("SELECT 1")));
    EXPECT_EQ(version(), kAppDatabaseSchemaVersion);
}

} // namespace
