/*
 * Stores a sortable key for each item name, so that a list can follow an index instead of sorting
 * names. Triggers on the raw copies only set a key to NULL; the refresh later computes the NULL
 * keys in batches, reading names and locations through the items view. A state row tells which
 * language and view text the keys belong to, and a mismatch makes all keys NULL again. Creation
 * has to come before the first refresh, which reads both tables.
 */
#include "tovrik/infrastructure/database/item_name_keys.h"

#include "tovrik/infrastructure/database/name_collation.h"
#include "tovrik/infrastructure/database/raw_tables.h"

namespace tovrik {

namespace {

// Keys made per write transaction: the write lock is never held long, whatever the register's size.
constexpr int kKeysPerTransaction = 5000;

// NULL while there is no such view; the comparisons use IS, so NULL matches a stored NULL.
const QString kItemsViewText = QStringLiteral("(SELECT sql FROM sqlite_master WHERE type = 'view' AND name = 'items')");
const QString kStaleBatch = QStringLiteral("SELECT id FROM item_name_keys WHERE key IS NULL LIMIT %1").arg(kKeysPerTransaction);

// Takes an SQL expression such as NEW.id. The upsert serves ids with and without a row alike; an
// existing row keeps its old location until the refresh.
QString markStale(const char *id)
{
    return QStringLiteral("INSERT INTO item_name_keys(id, key) VALUES (%1, NULL) ON CONFLICT(id) DO UPDATE SET key = NULL;").arg(QLatin1String(id));
}

bool keysMatch(replivo::SqliteConnection &db, const QString &language)
{
    return !db.execute(QStringLiteral("SELECT 1 FROM item_name_key_state WHERE language = ? AND itemsView IS ") + kItemsViewText, {language})
                .isEmpty();
}

// One transaction's share of the refresh; answers whether stale keys remain.
bool refreshBatch(replivo::SqliteConnection &db, const QString &language)
{
    // The new state is recorded in the transaction that makes all keys NULL, so later batches find
    // a match and go on rather than start over. After an interruption the NULL keys show what is
    // left.
    if (!keysMatch(db, language)) {
        db.executeScript(QStringLiteral("DELETE FROM item_name_keys; INSERT INTO item_name_keys(id) SELECT id FROM items; "
                                        "DELETE FROM item_name_key_state;"));
        db.execute(QStringLiteral("INSERT INTO item_name_key_state(language, itemsView) VALUES (?, ") + kItemsViewText + u')', {language});
    }
    // EXISTS leaves out ids no longer in the view, for which the subquery would give NULL; the
    // next statement removes them.
    db.execute(QStringLiteral("UPDATE item_name_keys SET (key, locationId) = (SELECT %1(name, ?), locationId FROM items WHERE items.id = item_name_keys.id) "
                              "WHERE id IN (%2) AND EXISTS (SELECT 1 FROM items WHERE items.id = item_name_keys.id)")
                   .arg(QLatin1String(kNameSortKeyFunction), kStaleBatch),
               {language});
    // Stale keys whose item is gone.
    db.execute(QStringLiteral("DELETE FROM item_name_keys WHERE id IN (%1) AND NOT EXISTS (SELECT 1 FROM items WHERE items.id = item_name_keys.id)")
                   .arg(kStaleBatch));
    return !db.execute(QStringLiteral("SELECT 1 FROM item_name_keys WHERE key IS NULL LIMIT 1")).isEmpty();
}

QFuture<void> refreshInBatches(std::shared_ptr<replivo::PowerSyncDatabase> database, QString language)
{
    // For 12,000 stale keys, three transactions take 5,000, 5,000 and 2,000, and the last answers
    // false. Other writers can get in between, and keys they make stale join a later batch. The
    // captured pointer keeps the database alive while the chain runs.
    return database->writeTransaction([language](replivo::SqliteConnection &db) { return refreshBatch(db, language); })
        .then(QtFuture::Launch::Sync,
              [database, language](bool more) { return more ? refreshInBatches(database, language) : QtFuture::makeReadyFuture(); })
        .unwrap();
}

} // namespace

void createItemNameKeys(replivo::SqliteConnection &db)
{
    db.executeScript(QStringLiteral("CREATE TABLE IF NOT EXISTS item_name_keys(id TEXT PRIMARY KEY NOT NULL, key BLOB, locationId TEXT) WITHOUT ROWID;"
                                    "CREATE TABLE IF NOT EXISTS item_name_key_state(language TEXT NOT NULL, itemsView TEXT);"));
    // Keys made before they carried the location get it from the items as they are.
    if (db.execute(QStringLiteral("SELECT 1 FROM pragma_table_info('item_name_keys') WHERE name = 'locationId'")).isEmpty()) {
        db.executeScript(QStringLiteral("ALTER TABLE item_name_keys ADD COLUMN locationId TEXT;"
                                        "UPDATE item_name_keys SET locationId = (SELECT locationId FROM items WHERE items.id = item_name_keys.id);"));
    }
    // Only after the column is sure to be there: the second index names locationId.
    db.executeScript(QStringLiteral("CREATE INDEX IF NOT EXISTS item_name_keys_order ON item_name_keys(key, id);"
                                    "CREATE INDEX IF NOT EXISTS item_name_keys_location_order ON item_name_keys(locationId, key, id);"));
    for (const RawTable &copy : rawTablesOf(QStringLiteral("items"))) {
        const QString &table = copy.table;
        const QString &suffix = copy.suffix;
        // Dropped and made anew on each call, so that a changed trigger text takes effect.
        db.executeScript(QStringLiteral("DROP TRIGGER IF EXISTS item_name_key_insert_%1; DROP TRIGGER IF EXISTS item_name_key_update_%1;"
                                        "DROP TRIGGER IF EXISTS item_name_key_delete_%1;")
                             .arg(suffix));
        db.executeScript(QStringLiteral("CREATE TRIGGER item_name_key_insert_%1 AFTER INSERT ON %2 BEGIN %3 END;")
                             .arg(suffix, table, markStale("NEW.id")));
        // When the id changes, the old one is marked too, to be removed or computed again from the
        // view; when it does not, the second mark repeats the first.
        db.executeScript(QStringLiteral("CREATE TRIGGER item_name_key_update_%1 AFTER UPDATE ON %2 "
                                        "WHEN OLD.id IS NOT NEW.id OR json_extract(OLD.data, '$.name') IS NOT json_extract(NEW.data, '$.name') "
                                        "OR json_extract(OLD.data, '$.locationId') IS NOT json_extract(NEW.data, '$.locationId') "
                                        "BEGIN %3 %4 END;")
                             .arg(suffix, table, markStale("OLD.id"), markStale("NEW.id")));
        // The id may stay in the other copy: the refresh finds out.
        db.executeScript(QStringLiteral("CREATE TRIGGER item_name_key_delete_%1 AFTER DELETE ON %2 BEGIN %3 END;")
                             .arg(suffix, table, markStale("OLD.id")));
    }
}

QString itemNameKeysOrder(bool descending)
{
    const QString direction = descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    // Both columns run the same way, so descending is the same index read backwards; mixed
    // directions would need a sort.
    return QStringLiteral("item_name_keys.key") + direction + QStringLiteral(", item_name_keys.id") + direction;
}

QFuture<void> refreshItemNameKeys(const std::shared_ptr<replivo::PowerSyncDatabase> &database)
{
    // Read once here, so that all batches use one language even if it changes meanwhile.
    const QString language = nameCollationLanguage();
    return database
        ->getAll(QStringLiteral("SELECT EXISTS (SELECT 1 FROM item_name_key_state WHERE language = ? AND itemsView IS %1) "
                                "AND NOT EXISTS (SELECT 1 FROM item_name_keys WHERE key IS NULL) AS fresh")
                     .arg(kItemsViewText),
                 {language})
        .then(QtFuture::Launch::Sync,
              [database, language](const replivo::ResultSet &rows) {
                  if (!rows.isEmpty() && rows.at(0)["fresh"].toBool())
                      return QtFuture::makeReadyFuture();
                  return refreshInBatches(database, language);
              })
        .unwrap();
}

} // namespace tovrik
