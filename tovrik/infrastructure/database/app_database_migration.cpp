/*
 * Creates or upgrades the SQL objects the typed layer keeps in the file. migrateAppDatabase reads
 * the stored user version, runs either onCreate or onUpgrade, and writes the new version last.
 * Upgrade steps run in ascending order, each when the stored version is below its number: a file
 * at 19 runs the steps for 20, 22 and 23.
 */
#include "tovrik/infrastructure/database/app_database_migration.h"

#include "tovrik/infrastructure/database/fts5_tables.h"
#include "tovrik/infrastructure/database/item_name_keys.h"
#include "tovrik/infrastructure/database/label_hierarchy_triggers.h"
#include "tovrik/infrastructure/database/powersync/changelog_edits.h"
#include "tovrik/infrastructure/database/tables/labels_table.h"

namespace tovrik {

namespace {

// A file at version 0 skips onUpgrade and is then marked current, so an object added by a new
// upgrade step must be created here too.
void onCreate(replivo::SqliteConnection &db)
{
    createFts5Tables(db, itemsFtsColumns(), QStringLiteral("items"));
    createFts5Tables(db, labelsFtsColumns(), QStringLiteral("labels"));
    createLabelHierarchyTriggers(db);
    createItemNameKeys(db);
    changelog_edits::createTable(db);
}

bool isView(replivo::SqliteConnection &db, const QString &name)
{
    // sqlite_master lists the main schema alone, so a temporary view of that name does not count.
    return !db.execute(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'view' AND name = ?"), {name}).isEmpty();
}

// Files of the earliest layout kept labels as a table without parentId. Under the sync-client
// schema `labels` is a view that already has the column and its index, which neither ALTER TABLE
// nor CREATE INDEX could change, so there is nothing to do.
void addLabelsParent(replivo::SqliteConnection &db)
{
    const LabelsTable &labels = LabelRow::descriptor();
    if (isView(db, labels.name()))
        return;
    db.executeScript(QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN %2;").arg(labels.name(), labels.column(QStringLiteral("parentId")).definitionText()));
    db.executeScript(QStringLiteral("CREATE INDEX IF NOT EXISTS labels_parent ON labels(parentId)"));
}

void onUpgrade(replivo::SqliteConnection &db, int from)
{
    if (from < 3)
        addLabelsParent(db);
    if (from < 4) {
        createLabelHierarchyTriggers(db);
        populateExistingLabelHierarchy(db);
    }
    if (from < 5)
        rebuildLabelHierarchy(db);
    if (from < 11)
        rebuildFts5Tables(db, itemsFtsColumns());
    // A file at version 12 rebuilds twice here, for 13 and 14, and once more at the step for 19.
    for (int step : {12, 13, 14}) {
        if (from < step)
            rebuildLabelHierarchy(db);
    }
    if (from < 15)
        db.executeScript(QStringLiteral("DROP TRIGGER IF EXISTS organization_cascade_delete_trigger"));
    if (from < 16) {
        // The attempt itself tells a table from a view. An exception leaving this step would end
        // the upgrade before the version is stored.
        try {
            db.executeScript(QStringLiteral("CREATE INDEX IF NOT EXISTS changelog_modification_type ON changelog(modificationType)"));
        } catch (const std::exception &) {
            // changelog is a view here; the sync-client schema declares this index itself.
        }
    }
    // Touches only rows without a type, so running it again changes nothing more.
    if (from < 17)
        db.executeScript(QStringLiteral("UPDATE changelog SET modificationType = 'update' WHERE modificationType IS NULL"));
    if (from < 19)
        rebuildLabelHierarchy(db);
    if (from < 20) {
        recreateFts5UpdateTriggers(db, itemsFtsColumns(), QStringLiteral("items"));
        recreateFts5UpdateTriggers(db, labelsFtsColumns(), QStringLiteral("labels"));
    }
    if (from < 22)
        createItemNameKeys(db);
    if (from < 23)
        changelog_edits::createTable(db);
}

} // namespace

void migrateAppDatabase(replivo::SqliteConnection &db)
{
    // SQLite reports 0 for a file whose user version was never set, which is what selects the
    // creation.
    const int stored = int(db.execute(QStringLiteral("PRAGMA user_version;")).at(0).at(0).toLongLong());
    if (stored == 0)
        onCreate(db);
    else if (stored != kAppDatabaseSchemaVersion)
        onUpgrade(db, stored);
    if (stored != kAppDatabaseSchemaVersion)
        db.executeScript(QStringLiteral("PRAGMA user_version = %1;").arg(kAppDatabaseSchemaVersion));
}

} // namespace tovrik
