/*
 * Maintains label_hierarchy as a closure of the labels' parent links: a row pairs an ancestor with
 * a descendant and holds their distance and the names from one to the other, and a label is paired
 * with itself at depth 0. Triggers on both raw copies write into this one table as labels change,
 * while population walks the labels already stored. The SQL pieces build on each other: a label's
 * own pairs come first, since its children are linked by joining them. A rebuild clears the pairs
 * and derives them again.
 */
#include "tovrik/infrastructure/database/label_hierarchy_triggers.h"

#include "tovrik/infrastructure/database/raw_tables.h"

namespace tovrik {

namespace {

// Whatever follows must give the six columns in this order. OR IGNORE skips a row that a
// uniqueness rule of the table would reject.
const QString kInsert = QStringLiteral("INSERT OR IGNORE INTO label_hierarchy (id, ancestorId, descendantId, depth, path, organizationId) ");
const QString kFreshId = QStringLiteral("lower(hex(randomblob(16)))");

QString field(const QString &row, const char *name) { return QStringLiteral("json_extract(%1.data, '$.%2')").arg(row, QLatin1String(name)); }

const QList<RawTable> &rawLabelTables()
{
    static const QList<RawTable> tables = rawTablesOf(QStringLiteral("labels"));
    return tables;
}

// The self pair of NEW and its pairs with the ancestors of its parent.
QString ownPairs()
{
    // With Home > Kitchen stored, a new Shelf under Kitchen gets (Shelf, Shelf, 0), then from
    // Kitchen's pairs (Kitchen, Shelf, 1) and (Home, Shelf, 2) with the path "Home > Kitchen >
    // Shelf". Without a parent, or with one not stored yet, only the self pair is made.
    return kInsert + QStringLiteral("VALUES (%1, NEW.id, NEW.id, 0, %2, %3);")
                         .arg(kFreshId, field(QStringLiteral("NEW"), "name"), field(QStringLiteral("NEW"), "organizationId")) +
           kInsert +
           QStringLiteral("SELECT %1, h.ancestorId, NEW.id, h.depth + 1, h.path || ' > ' || %2, %3 FROM label_hierarchy h "
                          "WHERE %4 IS NOT NULL AND h.descendantId = %4;")
               .arg(kFreshId, field(QStringLiteral("NEW"), "name"), field(QStringLiteral("NEW"), "organizationId"),
                    field(QStringLiteral("NEW"), "parentId"));
}

// Links the ancestors of NEW (itself included) to the pairs below its direct children.
QString linkAncestorsToChildren(const QString &raw)
{
    // Serves children that arrived before their parent. With Kitchen > Shelf stored and Home new,
    // (Home, Home, 0) joins (Kitchen, Shelf, 1) to give (Home, Shelf) at depth 0 + 1 + 1 = 2. A
    // label that is its own parent is kept out by `id <> NEW.id`.
    return kInsert + QStringLiteral("SELECT %1, p.ancestorId, c.descendantId, p.depth + 1 + c.depth, p.path || ' > ' || c.path, "
                                    "c.organizationId FROM label_hierarchy p, label_hierarchy c "
                                    "WHERE p.descendantId = NEW.id AND c.ancestorId IN "
                                    "(SELECT id FROM %2 WHERE json_extract(data, '$.parentId') = NEW.id AND id <> NEW.id);")
                         .arg(kFreshId, raw);
}

// Every pair inside the subtree below NEW (NEW itself left out), from the parent links of `raw`.
QString subtreePairs(const QString &raw)
{
    // `visited` is the chain of ids from NEW down, each between char(31) marks so that id 1 is not
    // found inside 11. An id already in it is not entered again, which ends cycles. `pairs` starts
    // at depth 0 and adds only a row whose chain is its own plus one id, the next label down:
    // below Home, Kitchen and its child Shelf give two self pairs and (Kitchen, Shelf, 1).
    return kInsert + QStringLiteral(
                         "WITH RECURSIVE subtree(id, name, organizationId, visited, level) AS ("
                         " SELECT r.id, json_extract(r.data, '$.name'), json_extract(r.data, '$.organizationId'),"
                         "  char(31) || NEW.id || char(31) || r.id || char(31), 1"
                         " FROM %1 r WHERE json_extract(r.data, '$.parentId') = NEW.id AND r.id <> NEW.id"
                         " UNION ALL"
                         " SELECT r.id, json_extract(r.data, '$.name'), json_extract(r.data, '$.organizationId'),"
                         "  s.visited || r.id || char(31), s.level + 1"
                         " FROM %1 r JOIN subtree s ON json_extract(r.data, '$.parentId') = s.id"
                         " WHERE s.level < %2 AND instr(s.visited, char(31) || r.id || char(31)) = 0),"
                         " pairs(ancestorId, descendantId, depth, path, organizationId, visited) AS ("
                         " SELECT id, id, 0, name, organizationId, visited FROM subtree"
                         " UNION ALL"
                         " SELECT p.ancestorId, s.id, p.depth + 1, p.path || ' > ' || s.name, s.organizationId, s.visited"
                         " FROM pairs p JOIN subtree s"
                         "  ON s.visited = p.visited || s.id || char(31)"
                         " WHERE p.depth < %2)"
                         " SELECT %3, ancestorId, descendantId, depth, path, organizationId FROM pairs;")
                         .arg(raw, QString::number(kMaxLabelDepth), kFreshId);
}

void createTriggers(replivo::SqliteConnection &db, const RawTable &raw)
{
    db.executeScript(QStringLiteral("CREATE TRIGGER IF NOT EXISTS hierarchy_insert_trigger_%1 AFTER INSERT ON %2 BEGIN ")
                         .arg(raw.suffix, raw.table) +
                     ownPairs() + linkAncestorsToChildren(raw.table) + QStringLiteral(" END;"));
    // Paths hold names, so a rename counts as well as a move. The self pair of NEW puts it among
    // the deleted descendants, and their pairs with labels above go too. The pairs of NEW and
    // those inside its subtree must be back before the last step, which joins the two.
    db.executeScript(
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS hierarchy_update_trigger_%1 AFTER UPDATE ON %2 "
                       "WHEN json_extract(OLD.data, '$.parentId') IS NOT json_extract(NEW.data, '$.parentId') "
                       "OR json_extract(OLD.data, '$.name') IS NOT json_extract(NEW.data, '$.name') BEGIN "
                       "DELETE FROM label_hierarchy WHERE descendantId IN "
                       "(SELECT descendantId FROM label_hierarchy WHERE ancestorId = NEW.id);")
            .arg(raw.suffix, raw.table) +
        ownPairs() + subtreePairs(raw.table) + linkAncestorsToChildren(raw.table) + QStringLiteral(" END;"));
    db.executeScript(QStringLiteral("CREATE TRIGGER IF NOT EXISTS hierarchy_delete_trigger_%1 AFTER DELETE ON %2 BEGIN "
                                    "DELETE FROM label_hierarchy WHERE ancestorId = OLD.id OR descendantId = OLD.id; END;")
                         .arg(raw.suffix, raw.table));
}

void tryPopulateFromTable(replivo::SqliteConnection &db, const QString &raw)
{
    try {
        // Each label starts at its self pair and walks down: a chain of three gives 3 + 2 + 1 = 6
        // pairs. NOT EXISTS skips pairs already stored, by an earlier run or from the other copy.
        db.execute(kInsert + QStringLiteral(
                                 "WITH RECURSIVE hierarchy(ancestorId, descendantId, depth, path, organizationId, visited) AS ("
                                 " SELECT id, id, 0, json_extract(data, '$.name'), json_extract(data, '$.organizationId'),"
                                 "  char(31) || id || char(31) FROM %1"
                                 " UNION ALL"
                                 " SELECT h.ancestorId, l.id, h.depth + 1, h.path || ' > ' || json_extract(l.data, '$.name'),"
                                 "  json_extract(l.data, '$.organizationId'), h.visited || l.id || char(31)"
                                 " FROM %1 l JOIN hierarchy h ON json_extract(l.data, '$.parentId') = h.descendantId"
                                 " WHERE json_extract(l.data, '$.parentId') IS NOT NULL AND h.depth < %2"
                                 "  AND instr(h.visited, char(31) || l.id || char(31)) = 0)"
                                 " SELECT %3, ancestorId, descendantId, depth, path, organizationId FROM hierarchy h"
                                 " WHERE NOT EXISTS (SELECT 1 FROM label_hierarchy e"
                                 "  WHERE e.ancestorId = h.ancestorId AND e.descendantId = h.descendantId);")
                                 .arg(raw, QString::number(kMaxLabelDepth), kFreshId));
    } catch (const std::exception &) {
        // A missing raw table has nothing to add.
    }
}

} // namespace

void createLabelHierarchyTriggers(replivo::SqliteConnection &db)
{
    // The setting belongs to the connection, not to the file. With it on, rows that a REPLACE
    // removes fire the delete triggers as well.
    db.executeScript(QStringLiteral("PRAGMA recursive_triggers = ON;"));
    for (const auto &raw : rawLabelTables())
        createTriggers(db, raw);
}

void populateExistingLabelHierarchy(replivo::SqliteConnection &db)
{
    for (const auto &raw : rawLabelTables())
        tryPopulateFromTable(db, raw.table);
}

void rebuildLabelHierarchy(replivo::SqliteConnection &db)
{
    // Creation would keep an existing trigger with its old body, so all go first; the empty suffix
    // covers names without a copy.
    for (const char *suffix : {"", "_synced", "_local"}) {
        for (const char *kind : {"insert", "update", "delete"})
            db.executeScript(QStringLiteral("DROP TRIGGER IF EXISTS hierarchy_%1_trigger%2;").arg(QLatin1String(kind), QLatin1String(suffix)));
    }
    db.executeScript(QStringLiteral("DELETE FROM label_hierarchy;"));
    createLabelHierarchyTriggers(db);
    populateExistingLabelHierarchy(db);
}

} // namespace tovrik
