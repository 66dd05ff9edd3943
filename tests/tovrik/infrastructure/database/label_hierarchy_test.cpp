/*
 * Checks that label_hierarchy, one row for every ancestor and descendant pair, follows the
 * parentId links of labels. The tests write labels only; triggers turn each write into pair
 * changes, and pairs() reads the outcome back as text. Two tests also call rebuildLabelHierarchy,
 * which derives the pairs from the stored labels. Sync is on in some tests and off in others, so
 * the triggers of both raw copies get used.
 */
#include "database_fixture.h"

#include "tovrik/infrastructure/database/label_hierarchy_triggers.h"

using namespace tovrik;
using testsupport::await;

namespace {

class LabelHierarchyTest : public testsupport::DatabaseFixture {
protected:
    void start(bool syncEnabled)
    {
        open(syncEnabled);
        await(appDatabase->opened());
    }

    // A null parentId makes a root. Without a name the id is used, so a path such as "A > B" reads
    // as ids.
    void addLabel(const QString &id, const QVariant &parentId, const QString &name = {})
    {
        sql(QStringLiteral("INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, parentId, organizationId, "
                           "createdAt, updatedAt) VALUES (?, 'location', 1, '#ff000000', ?, ?, 'org', '', '')"),
            {id, name.isEmpty() ? id : name, parentId});
    }
    void setParent(const QString &id, const QVariant &parentId)
    {
        sql(QStringLiteral("UPDATE labels SET parentId = ? WHERE id = ?"), {parentId, id});
    }

    // The table as a set of "ancestor descendant depth path" pairs.
    QSet<QString> pairs()
    {
        // A set, since the order in which triggers write the pairs is of no matter.
        QSet<QString> result;
        for (const auto &row : sql(QStringLiteral("SELECT ancestorId, descendantId, depth, path FROM label_hierarchy")))
            result.insert(QStringLiteral("%1 %2 %3 %4").arg(row.at(0).toString(), row.at(1).toString(), row.at(2).toString(),
                                                             row.at(3).toString()));
        return result;
    }
};

// Each label pairs with itself at depth 0, and depth counts the steps down from the ancestor.
// Three labels in a line give 3 own pairs, 2 at depth 1 and 1 at depth 2.
const QSet<QString> kChain = {"A A 0 A", "B B 0 B", "A B 1 A > B", "C C 0 C", "B C 1 B > C", "A C 2 A > B > C"};

TEST_F(LabelHierarchyTest, InsertsRenamesAndMovesKeepThePairs)
{
    start(false);
    addLabel("A", QVariant());
    addLabel("B", "A");
    addLabel("C", "B");
    EXPECT_EQ(pairs(), kChain);

    // Paths hold names while the pairs hold ids, so a rename touches paths only. Four of the six
    // rows run through B, among them A to C, where B is neither end.
    sql(QStringLiteral("UPDATE labels SET name = 'D' WHERE id = 'B'"));
    EXPECT_EQ(pairs(), (QSet<QString>{"A A 0 A", "B B 0 D", "A B 1 A > D", "C C 0 C", "B C 1 D > C", "A C 2 A > D > C"}));

    // C leaves B: the pair B C goes, and A C shrinks from depth 2 to 1. The pair A B isn't
    // involved and stays.
    setParent("C", "A");
    EXPECT_EQ(pairs(), (QSet<QString>{"A A 0 A", "B B 0 D", "A B 1 A > D", "C C 0 C", "A C 1 A > C"}));

    // Only the colour changes: the rows stay exactly as they were.
    const auto before = column(QStringLiteral("SELECT id FROM label_hierarchy ORDER BY id"));
    // Comparing ids catches what pairs() can't see: rows deleted and written again with the same
    // content.
    sql(QStringLiteral("UPDATE labels SET iconBackgroundColor = '#ffffffff' WHERE id = 'B'"));
    EXPECT_EQ(column(QStringLiteral("SELECT id FROM label_hierarchy ORDER BY id")), before);
}

TEST_F(LabelHierarchyTest, MovingASubtreeRelinksItUnderTheNewRoot)
{
    start(true);
    addLabel("A", QVariant());
    addLabel("B", "A");
    addLabel("C", "B");
    addLabel("R", QVariant());
    // C isn't written itself, yet its links above B must change with the move: A C goes and R C
    // comes at depth 2, while B C inside the subtree stays.
    setParent("B", "R");
    EXPECT_EQ(pairs(), (QSet<QString>{"A A 0 A", "R R 0 R", "B B 0 B", "R B 1 R > B", "C C 0 C", "B C 1 B > C",
                                      "R C 2 R > B > C"}));
}

TEST_F(LabelHierarchyTest, DeletingAMiddleNodeKeepsTheOuterLink)
{
    start(false);
    addLabel("A", QVariant());
    addLabel("B", "A");
    addLabel("C", "B");
    // C still names B as its parent. Pairs that begin or end at B go, but A C keeps its depth of 2
    // and the path through the deleted name.
    sql(QStringLiteral("DELETE FROM labels WHERE id = 'B'"));
    EXPECT_EQ(pairs(), (QSet<QString>{"A A 0 A", "C C 0 C", "A C 2 A > B > C"}));
}

TEST_F(LabelHierarchyTest, AParentArrivingAfterItsChildAdoptsIt)
{
    start(true);
    addLabel("A", QVariant());
    // B has no row yet, so C can pair only with itself. Inserting B must then link both ways, up
    // to A and down to C, which also gives A C. The result equals that of the usual order.
    addLabel("C", "B");
    addLabel("B", "A");
    EXPECT_EQ(pairs(), kChain);
}

TEST_F(LabelHierarchyTest, RebuildFillsThePairsOfStoredLabels)
{
    start(false);
    addLabel("A", QVariant());
    addLabel("B", "A");
    addLabel("C", "B");
    // Empties the pairs and leaves the labels, so whatever returns was derived from parentId
    // alone.
    sql(QStringLiteral("DELETE FROM label_hierarchy"));
    await(database->writeLock([](replivo::SqliteConnection &connection) { rebuildLabelHierarchy(connection); }));
    EXPECT_EQ(pairs(), kChain);
}

// Rows from other devices may link labels in a circle; every walk over them ends.
TEST_F(LabelHierarchyTest, ACyclicChainFromTheSyncedTableTerminates)
{
    start(true);
    // A hangs under C, C under B and B under A, which closes the ring; D is its own parent. A walk
    // that follows parentId without a limit would not end on either.
    addLabel("A", "C");
    addLabel("B", "A");
    addLabel("C", "B");
    addLabel("D", "D");
    sql(QStringLiteral("UPDATE labels SET name = 'A2' WHERE id = 'A'"));
    // Opens the ring by hanging B under the self-parented D; the next line closes it again. Both
    // moves run the triggers over circular data.
    setParent("B", "D");
    setParent("B", "A");
    await(database->writeLock([](replivo::SqliteConnection &connection) { rebuildLabelHierarchy(connection); }));
    const int count = scalar(QStringLiteral("SELECT count(*) FROM label_hierarchy")).toInt();
    // The exact rows of a ring aren't pinned down. Four labels need at least their own four pairs,
    // and the upper bounds show that no walk kept adding rows round the circle.
    EXPECT_GE(count, 4);
    EXPECT_LE(count, 20);
    EXPECT_LE(scalar(QStringLiteral("SELECT max(depth) FROM label_hierarchy")).toInt(), kMaxLabelDepth);
}

} // namespace
