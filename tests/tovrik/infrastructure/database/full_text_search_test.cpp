/*
 * Exercises the full-text tables through the views that the program writes to. An insert, update
 * or delete on a view lands in one of two raw copies, whose triggers carry the searched texts into
 * fts_items or fts_labels, and search() then reads those by MATCH. The sync mode passed to start()
 * picks the copy behind the plain view name; the other one is reached as an inactive view. The
 * triggers exist only once the application layer has opened, so start() comes before any row.
 */
#include "database_fixture.h"

#include "tovrik/infrastructure/database/fts5_tables.h"

using namespace tovrik;
using testsupport::await;

namespace {

class FullTextSearchTest : public testsupport::DatabaseFixture {
protected:
    void start(bool syncEnabled)
    {
        open(syncEnabled);
        // Opening creates the search tables and their triggers. A row added earlier would rely on
        // the fill at creation and not on the triggers under test.
        await(appDatabase->opened());
    }
    void addItem(const QString &id, const QString &name, const QString &table = QStringLiteral("items"))
    {
        // The table name can't be a bound value, so it is put into the text; the rest is bound.
        // Item "1" gets the itemId "code-1", and every item shares the description 'stable'.
        sql(QStringLiteral("INSERT INTO %1 (id, name, count, instancesType, itemId, description, organizationId) "
                           "VALUES (?, ?, 1, 'independent', ?, 'stable', '')")
                .arg(table),
            {id, name, QStringLiteral("code-") + id});
    }
    QStringList search(const QString &query, const QString &table = QStringLiteral("fts_items"))
    {
        // FTS5 takes the table's own name as the left side of MATCH, so %1 stands twice and arg()
        // fills both. Ordering by id makes the lists comparable.
        return column(QStringLiteral("SELECT id FROM %1 WHERE %1 MATCH ? ORDER BY id").arg(table), {query});
    }
};

TEST_F(FullTextSearchTest, FindsAccentedWordsWithoutTheirAccents)
{
    start(false);
    addItem("1", QStringLiteral("Kůň"));
    addItem("2", QStringLiteral("Židle"));
    EXPECT_EQ(search(QStringLiteral("kun")), QStringList{"1"});
    EXPECT_EQ(search(QStringLiteral("ZIDLE")), QStringList{"2"});
    // The word stands only in the descriptions, so finding both rows shows that more than the name
    // is indexed.
    EXPECT_EQ(search(QStringLiteral("stable")), (QStringList{"1", "2"}));

    sql(QStringLiteral("UPDATE items SET name = 'Stůl' WHERE id = '1'"));
    EXPECT_EQ(search(QStringLiteral("stul")), QStringList{"1"});
    // The old word must be gone too: an update that only added the new text would still find the
    // item under "kun".
    EXPECT_TRUE(search(QStringLiteral("kun")).isEmpty());
    sql(QStringLiteral("DELETE FROM items WHERE id = '1'"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM fts_items")).toInt(), 1);
}

// Stamping an item (a bulk re-tag stamps every selected one) leaves its search row alone; a change
// of any searched text rewrites it.
TEST_F(FullTextSearchTest, OnlyAChangedSearchedTextRewritesTheSearchRow)
{
    start(false);
    addItem("1", QStringLiteral("Kůň"));
    // Rows written by the statement, its triggers and the search table's own writes.
    const auto rowsChangedBy = [this](const QString &statement) {
        int changed = 0;
        await(database->writeLock([&](replivo::SqliteConnection &c) {
            // total_changes() counts for one connection since it was opened, rows changed by
            // triggers included. Both readings and the statement therefore share one write lock
            // and its connection, and the difference is the statement's own cost.
            const qint64 before = c.execute(QStringLiteral("SELECT total_changes()")).at(0).at(0).toLongLong();
            c.execute(statement);
            changed = int(c.execute(QStringLiteral("SELECT total_changes()")).at(0).at(0).toLongLong() - before);
        }));
        return changed;
    };
    // Neither column is searched, so the only write is the item's stored row: exactly 1. Any write
    // to the search table would raise it.
    EXPECT_EQ(rowsChangedBy(QStringLiteral("UPDATE items SET updatedAt = '2026-03-10T12:00:00.000Z', count = 4 WHERE id = '1'")), 1);
    // The columns addItem() fills don't hold 'Stůl' yet, so each pass is a real change. The count
    // above 1 is the stored row plus the search table's writes, whose number is left open.
    for (const QString &column : itemsFtsColumns())
        EXPECT_GT(rowsChangedBy(QStringLiteral("UPDATE items SET %1 = 'Stůl' WHERE id = '1'").arg(column)), 1) << column.toStdString();
    EXPECT_EQ(search(QStringLiteral("stul")), QStringList{"1"});
    EXPECT_TRUE(search(QStringLiteral("kun")).isEmpty());
}

TEST_F(FullTextSearchTest, LabelTypesAreSearchable)
{
    // In synced mode the labels view writes to the synced copy, so its triggers are covered here
    // and not the local ones.
    start(true);
    sql(QStringLiteral("INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, organizationId) "
                       "VALUES ('l', 'location', 1, '#ff000000', 'Sklep', 'org')"));
    EXPECT_EQ(search(QStringLiteral("location"), QStringLiteral("fts_labels")), QStringList{"l"});
}

// Both raw copies number their rows from 1: each row keeps its own search row.
TEST_F(FullTextSearchTest, RowsOfBothCopiesNeverShareASearchRow)
{
    start(false);
    addItem("local", QStringLiteral("Kůň"));
    // With sync off, items is the local copy and this view the synced one. Each holds its first
    // row, so an unmapped row number would make the two collide.
    addItem("synced", QStringLiteral("Pes"), QStringLiteral("inactive_synced_items"));
    EXPECT_EQ(search(QStringLiteral("kun")), QStringList{"local"});
    EXPECT_EQ(search(QStringLiteral("pes")), QStringList{"synced"});

    sql(QStringLiteral("DELETE FROM inactive_synced_items"));
    // If the copies shared a search row, deleting the synced item would have taken the local one's
    // with it.
    EXPECT_EQ(search(QStringLiteral("kun")), QStringList{"local"});

    // Creating again (and so filling again) adds nothing.
    addItem("synced2", QStringLiteral("Kočka"), QStringLiteral("inactive_synced_items"));
    await(database->writeLock([](replivo::SqliteConnection &connection) {
        createFts5Tables(connection, itemsFtsColumns(), QStringLiteral("items"));
    }));
    // Two rows are left: "local" and "synced2", as "synced" was deleted above. A second fill that
    // inserted again would give more.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM fts_items")).toInt(), 2);
    // 12 is two searched tables, items and labels, times two raw copies, times insert, update and
    // delete.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'fts_%'")).toInt(), 12);
}

} // namespace
