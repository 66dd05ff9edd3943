#include "large_selection_fixture.h"

#include "tovrik/infrastructure/database/bound_list.h"

#include <QSet>

using namespace tovrik;
using namespace testsupport;

namespace {

using LargeSelectionTest = LargeSelection<RegisterFixture>;
using BoundListTest = RegisterFixture;

// Ids and codes are user text: each value comes back from the bound list as it went in.
TEST_F(BoundListTest, EveryValueComesBackAsItWentIn)
{
    const QStringList values{"", "plain", "quote \" inside", "back\\slash", "\\\"", "tab\tnew\nline\x01", "Kuchyňský nůž",
                             "emoji \U0001F600", "[\"not\", \"a list\"]", "%_?"};
    QStringList read;
    for (const auto &row : testsupport::await(database->getAll("SELECT value FROM json_each(?)", {boundList(values)})))
        read.append(row.at(0).toString());
    EXPECT_EQ(read, values);
    EXPECT_TRUE(testsupport::await(database->getAll("SELECT 1 WHERE 'x' IN (SELECT value FROM json_each(?))", {boundList({})})).isEmpty());
}

QSet<QString> idSet(const QStringList &ids) { return QSet<QString>(ids.cbegin(), ids.cend()); }

// What "select all" over a large register does next: the group actions read the selection, tag
// it, a verification round reads it with its labels by code, and the group is deleted.
TEST_F(LargeSelectionTest, ASelectionPastTheParameterLimitIsReadTaggedAndDeleted)
{
    EXPECT_EQ(firstValue(itemsLabels->watchItemIds(), kTimeoutMs).size(), kSelected + 4);
    EXPECT_EQ(idSet(ids(firstValue(repository->watchItems(ItemsFilter{.ids = selected}), kTimeoutMs))), idSet(selected));
    EXPECT_EQ(testsupport::await(itemsLabels->getItemsWithLabelsByIds(selected), kTimeoutMs).size(), kSelected);

    ASSERT_TRUE(testsupport::await(itemsLabels->bulkSetItemTags(selected, {"red"}).run(), kTimeoutMs).isRight());
    const auto tags = testsupport::await(itemsLabels->getTagsForItems(selected), kTimeoutMs);
    EXPECT_EQ(tags.size(), kSelected);
    const auto listed = firstValue(itemsLabels->watchItemsWithLabels(ItemsFilter{.itemIds = codes}), kTimeoutMs);
    ASSERT_EQ(listed.size(), kSelected);
    for (const auto &entry : {listed.first(), listed.last()}) {
        ASSERT_EQ(entry.tags.size(), 1);
        EXPECT_EQ(entry.tags.first().id, QString("red"));
    }

    const auto deleted = testsupport::await(repository->bulkDeleteItems(selected).run(), kTimeoutMs);
    ASSERT_TRUE(deleted.isRight());
    EXPECT_EQ(deleted.right(), kSelected);
    EXPECT_EQ(ids(firstValue(repository->watchItems(), kTimeoutMs)).size(), 4);
    EXPECT_EQ(testsupport::await(database->getAll("SELECT count(*) FROM items_labels")).at(0).at(0).toInt(), 3);
}

} // namespace
