#include "tovrik/application/use_cases/items/bulk_delete_items.h"
#include "tovrik/application/use_cases/items/bulk_update_items.h"
#include "tovrik/application/use_cases/labels/bulk_set_item_tags.h"
#include "tovrik/application/use_cases/labels/watch_items_with_labels.h"

#include "tovrik/application/use_cases/use_case_fixture.h"
#include "tovrik/infrastructure/repositories/large_selection_fixture.h"

using namespace testsupport;
using namespace tovrik;

namespace {

class LargeSelectionUseCasesTest : public LargeSelection<UseCaseFixture> {
protected:
    // Whether `count` entries hold `condition` before the time runs out (recordings are started,
    // not awaited).
    bool awaitEntryCount(const QString &condition, int count)
    {
        const QString sql = QStringLiteral("SELECT count(*) FROM changelog WHERE ") + condition;
        int found = 0;
        processEventsUntil([&] { return (found = await(database->getAll(sql), kTimeoutMs).at(0).at(0).toInt()) >= count; }, kTimeoutMs);
        EXPECT_EQ(found, count) << condition.toStdString();
        return found == count;
    }
};

// "Select all" over a large register, then what the group actions and a verification round do with
// it; each write records its history, whose look-up of recent entries takes every selected id.
TEST_F(LargeSelectionUseCasesTest, ASelectionPastTheParameterLimitIsMovedTaggedVerifiedAndDeletedWithItsHistory)
{
    const QList<Item> items = firstValue(repository->watchItems(ItemsFilter{.ids = selected}), kTimeoutMs);
    ASSERT_EQ(items.size(), kSelected);

    QList<ItemUpdatePair> moves;
    for (const Item &item : items)
        moves.append({item.copyWith({.locationId = QString("kitchen")}), item});
    ASSERT_TRUE(await(BulkUpdateItems(repository, tracker, useCaseLogger()).call(moves).run(), kTimeoutMs).isRight());
    ASSERT_TRUE(awaitEntryCount("modificationType = 'update' AND json_extract(data, '$.locationId.newValue') = 'kitchen'", kSelected));

    // Past the merge window, so the tags are entries of their own.
    clock->advanceSeconds(301);
    const auto tagged = await(BulkSetItemTags(itemsLabels, tracker, useCaseLogger()).call(selected, {"red"}).run(), kTimeoutMs);
    ASSERT_TRUE(tagged.isRight());
    EXPECT_EQ(tagged.right(), (BulkSetTagsResult{.succeeded = kSelected, .failed = 0}));
    ASSERT_TRUE(awaitEntryCount("json_extract(data, '$.tags.newValue') = 'red'", kSelected));

    const auto listed = firstValue(WatchItemsWithLabels(itemsLabels, useCaseLogger()).call(ItemsFilter{.itemIds = codes}), kTimeoutMs);
    ASSERT_EQ(listed.size(), kSelected);
    for (const auto &entry : {listed.first(), listed.last()}) {
        EXPECT_EQ(entry.location.value().id, QString("kitchen"));
        ASSERT_EQ(entry.tags.size(), 1);
        EXPECT_EQ(entry.tags.first().id, QString("red"));
    }

    const auto deleted = await(BulkDeleteItems(repository, tracker, useCaseLogger()).call(items).run(), kTimeoutMs);
    ASSERT_TRUE(deleted.isRight());
    EXPECT_EQ(deleted.right(), kSelected);
    EXPECT_TRUE(awaitEntryCount("modificationType = 'delete'", kSelected));
    EXPECT_TRUE(firstValue(repository->watchItems(ItemsFilter{.ids = selected}), kTimeoutMs).isEmpty());
}

} // namespace
