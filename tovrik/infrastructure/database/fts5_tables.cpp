/*
 * Keeps a full-text table in step with the two raw copies that hold the rows of the table it
 * searches. Creation makes the virtual table, indexes the rows already there and adds triggers
 * that carry later inserts, updates and deletes across. All of these and the search query take
 * their rowids from one key rule, so changing it means rebuilding the index. Creation keeps
 * existing tables and triggers as they are; new columns or trigger text need the functions that
 * drop first.
 */
#include "tovrik/infrastructure/database/fts5_tables.h"

#include "tovrik/infrastructure/database/raw_tables.h"

#include "replivo/database/sqlite_exception.h"

namespace tovrik {

namespace {

// Raw row 7 gets the full-text rowid 7 from the synced copy and -(7) from the local one, so the
// two do not collide.
struct Source {
    QString rawTable;
    QString suffix;
    // The full-text rowid of a raw row, given the expression of the raw rowid.
    QString key(const QString &rowid) const { return suffix == QLatin1String("local") ? QStringLiteral("-(%1)").arg(rowid) : rowid; }
};

QList<Source> sourcesOf(const QString &table)
{
    QList<Source> sources;
    for (const RawTable &raw : rawTablesOf(table))
        sources.append({raw.table, raw.suffix});
    return sources;
}

void tryInsertFromTable(replivo::SqliteConnection &db, const QStringList &columns, const QString &table, const Source &source)
{
    const QString fts = QStringLiteral("fts_") + table;
    try {
        // The same key is selected and looked up, so rows already indexed are skipped and a second
        // run adds nothing.
        db.execute(QStringLiteral("INSERT INTO %1(rowid, id, %2) SELECT %3, id, %4 FROM %5 WHERE %3 NOT IN (SELECT rowid FROM %1);")
                       .arg(fts, columns.join(QStringLiteral(", ")), source.key(QStringLiteral("rowid")),
                            generateJsonExtracts(ExtractType::columnOnly, QStringLiteral("data"), columns), source.rawTable));
    } catch (const std::exception &) {
        // A missing raw table leaves nothing to index.
    }
}

void createTriggersForTable(replivo::SqliteConnection &db, const QStringList &columns, const QString &table,
                            const Source &source)
{
    const QString fts = QStringLiteral("fts_") + table;
    const QString suffix = table + QLatin1Char('_') + source.suffix;
    // IF NOT EXISTS leaves an existing trigger its old body; a changed text takes effect only
    // after a drop.
    db.executeScript(QStringLiteral("CREATE TRIGGER IF NOT EXISTS fts_insert_trigger_%1 AFTER INSERT ON %2 BEGIN "
                                    "INSERT INTO %3(rowid, id, %4) VALUES (%5, NEW.id, %6); END;")
                         .arg(suffix, source.rawTable, fts, columns.join(QStringLiteral(", ")),
                              source.key(QStringLiteral("NEW.rowid")),
                              generateJsonExtracts(ExtractType::columnOnly, QStringLiteral("NEW.data"), columns)));
    // Only a change of a searched column rewrites the row's terms: stamping a row (a bulk re-tag
    // stamps every item) would otherwise delete and insert all its terms again.
    QStringList changed;
    // IS NOT also sees a change from or to NULL, where <> would give NULL and the trigger would
    // not fire.
    for (const QString &column : columns)
        changed.append(QStringLiteral("json_extract(OLD.data, '$.%1') IS NOT json_extract(NEW.data, '$.%1')").arg(column));
    db.executeScript(QStringLiteral("CREATE TRIGGER IF NOT EXISTS fts_update_trigger_%1 AFTER UPDATE ON %2 WHEN %3 BEGIN "
                                    "UPDATE %4 SET %5 WHERE rowid = %6; END;")
                         .arg(suffix, source.rawTable, changed.join(QStringLiteral(" OR ")), fts,
                              generateJsonExtracts(ExtractType::columnInOperation, QStringLiteral("NEW.data"), columns),
                              source.key(QStringLiteral("NEW.rowid"))));
    db.executeScript(QStringLiteral("CREATE TRIGGER IF NOT EXISTS fts_delete_trigger_%1 AFTER DELETE ON %2 BEGIN "
                                    "DELETE FROM %3 WHERE rowid = %4; END;")
                         .arg(suffix, source.rawTable, fts, source.key(QStringLiteral("OLD.rowid"))));
}

} // namespace

// For the column name and the source NEW.data, columnOnly gives "json_extract(NEW.data,
// '$.name')", fit for a SELECT or VALUES list, and columnInOperation gives "name =
// json_extract(NEW.data, '$.name')" for SET. The pieces follow the order of `columns`, which the
// column list of the INSERT has to share.
QString generateJsonExtracts(ExtractType kind, const QString &source, const QStringList &columns)
{
    QStringList pieces;
    for (const QString &column : columns) {
        const QString extract = QStringLiteral("json_extract(%1, '$.%2')").arg(source, column);
        pieces.append(kind == ExtractType::columnOnly ? extract : column + QStringLiteral(" = ") + extract);
    }
    return pieces.join(QStringLiteral(", "));
}

QString fullTextMatchedRows(const QString &table)
{
    // The local copy has to come last in the list of raw tables; the assertion checks this in
    // debug builds only.
    const RawTable local = rawTablesOf(table).constLast();
    Q_ASSERT(local.suffix == QLatin1String("local"));
    // Decided by the view itself, once per statement: in local-only mode it reads the local copy.
    // A key is its own inverse (the negated key is the local rowid again); the other copy's rows
    // answer rowids that no row of the view's copy has, since none is negative.
    const QString readsLocal = QStringLiteral("(SELECT instr(sql, '\"%1\"') > 0 FROM sqlite_master WHERE type = 'view' AND name = '%2')")
                                   .arg(local.table, table);
    // In local mode a match at -7 answers 7, and a synced match at 3 answers -3, which fits no
    // row; otherwise 3 stays 3 and -7 fits none.
    return QStringLiteral("SELECT CASE WHEN %1 THEN %2 ELSE rowid END FROM fts_%3 WHERE fts_%3 MATCH ?")
        .arg(readsLocal, Source{local.table, local.suffix}.key(QStringLiteral("rowid")), table);
}

const QStringList &itemsFtsColumns()
{
    static const QStringList columns = {QStringLiteral("name"), QStringLiteral("description"), QStringLiteral("itemId")};
    return columns;
}

const QStringList &labelsFtsColumns()
{
    static const QStringList columns = {QStringLiteral("name"), QStringLiteral("type")};
    return columns;
}

void createFts5Tables(replivo::SqliteConnection &db, const QStringList &columns, const QString &table)
{
    // UNINDEXED keeps id readable in a matched row without making it searchable.
    db.executeScript(QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS fts_%1 USING fts5(id UNINDEXED, %2, "
                                    "tokenize='unicode61 remove_diacritics 2');")
                         .arg(table, columns.join(QStringLiteral(", "))));
    const auto sources = sourcesOf(table);
    for (const auto &source : sources)
        tryInsertFromTable(db, columns, table, source);
    for (const auto &source : sources)
        createTriggersForTable(db, columns, table, source);
}

void recreateFts5UpdateTriggers(replivo::SqliteConnection &db, const QStringList &columns, const QString &table)
{
    if (db.execute(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?"), {QStringLiteral("fts_") + table}).isEmpty())
        return;
    for (const auto &source : sourcesOf(table)) {
        // Only the update trigger is dropped, so the next call makes it anew and leaves existing
        // insert and delete triggers alone.
        db.executeScript(QStringLiteral("DROP TRIGGER IF EXISTS fts_update_trigger_%1_%2;").arg(table, source.suffix));
        createTriggersForTable(db, columns, table, source);
    }
}

void rebuildFts5Tables(replivo::SqliteConnection &db, const QStringList &columns)
{
    // The empty suffix covers trigger names without a copy. Creation would keep any trigger left
    // here with its old text.
    for (const char *suffix : {"_synced", "_local", ""}) {
        for (const char *kind : {"insert", "update", "delete"})
            db.executeScript(QStringLiteral("DROP TRIGGER IF EXISTS fts_%1_trigger_items%2;").arg(QLatin1String(kind), QLatin1String(suffix)));
    }
    db.executeScript(QStringLiteral("DROP TABLE IF EXISTS fts_items;"));
    createFts5Tables(db, columns, QStringLiteral("items"));
}

void refillFts5Table(replivo::SqliteConnection &db, const QStringList &columns, const QString &table)
{
    // Before the typed layer first opened there is no table yet; its creation fills it.
    if (db.execute(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?"), {QStringLiteral("fts_") + table}).isEmpty())
        return;
    // Emptying first removes rows whose raw row is gone and lets changed text in, which the NOT IN
    // of the fill would skip.
    db.executeScript(QStringLiteral("DELETE FROM fts_%1;").arg(table));
    for (const auto &source : sourcesOf(table))
        tryInsertFromTable(db, columns, table, source);
}

} // namespace tovrik
