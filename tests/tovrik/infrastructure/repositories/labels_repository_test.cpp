/*
 * Exercises label reads, edits, deletion and hierarchy lookups, and the queries that join labels
 * to items, over the small register that the fixture prepares. Writes are tasks that are started
 * with run() and awaited, and answer either an error or the written rows; their effect is then
 * read back as the first value of a watch stream or through a hierarchy query. The label,
 * hierarchy and item repositories see the same data, so a label deleted through one must vanish
 * from the others' answers. Raw SQL plants states and rows that the tests need beforehand. The
 * last fixture turns sync on with no organisation chosen, where reads come back empty and writes
 * are refused.
 */
#include "register_fixture.h"

#include "tovrik/infrastructure/database/row_integrity_error.h"

using namespace tovrik;
using namespace testsupport;

namespace {

using LabelsRepositoryTest = RegisterFixture;

// Keeps the order of the list, so comparing the result checks sorting as well as membership.
QStringList labelIds(const QList<Label> &list)
{
    QStringList result;
    for (const Label &l : list)
        result.append(l.id);
    return result;
}

TEST_F(LabelsRepositoryTest, FiltersAndOrderByName)
{
    EXPECT_EQ(labelIds(firstValue(labels->watchLabels())), (QStringList{"blue", "home", "kitchen", "red", "tools"}));
    // An empty ids list means no restriction by id: both tags come back, not an empty result.
    EXPECT_EQ(labelIds(firstValue(labels->watchLabels(LabelsFilter{.type = LabelType::tag, .ids = QStringList{}}))),
              (QStringList{"blue", "red"}));
    // The exclusion wins over the selection: red is in both lists and drops out, leaving home.
    EXPECT_EQ(labelIds(firstValue(labels->watchLabels(LabelsFilter{.ids = QStringList{"red", "home"}, .ignoreIds = QStringList{"red"}}))),
              (QStringList{"home"}));
}

// An icon code beyond an int is damaged data: the read fails as a row integrity failure rather
// than showing another icon.
TEST_F(LabelsRepositoryTest, AnIconCodeBeyond32BitsIsRefusedNotWrapped)
{
    // The value is 2^32 + 1, so cutting it to 32 bits would give 1, a plausible icon code that
    // would hide the damage.
    sql("UPDATE labels SET iconCode = 4294967297 WHERE id = 'red'");
    std::optional<foundation::StreamError> failure;
    QObject context;
    auto subscription = labels->watchLabel("red").listen(&context, [](const std::optional<Label> &) { ADD_FAILURE() << "a label was read"; },
                                                         [&](const foundation::StreamError &error) { failure = error; });
    // The error arrives through the event loop. The assertion stops the test on a timeout, since
    // the next check dereferences failure.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return failure.has_value(); }));
    EXPECT_THROW(std::rethrow_exception(failure->error), RowIntegrityError);
    subscription.cancel();
}

TEST_F(LabelsRepositoryTest, DeletingAMiddleLabelMovesItsChildrenUp)
{
    // Builds the chain home > kitchen > shelf, so that the label deleted below has both a parent
    // and a child. The organisation "x" is passed to show that the stored row does not take it
    // from the caller.
    ASSERT_TRUE(testsupport::await(labels->createLabel(Label{.id = "shelf", .type = LabelType::location, .iconCode = 1,
                                                             .iconBackgroundColor = "#ff00ff00", .name = "Shelf",
                                                             .parentId = QString("kitchen"), .organizationId = "x",
                                                             .createdAt = {}, .updatedAt = {}}).run())
                    .isRight());
    // The answer includes the starting label itself, provided that it exists: after the deletion
    // the same query for kitchen is empty.
    EXPECT_EQ(testsupport::await(hierarchy->getDescendantIds({"home"})), (QStringList{"home", "kitchen", "shelf"}));
    const auto deleted = testsupport::await(labels->deleteLabel("kitchen").run());
    ASSERT_TRUE(deleted.isRight());
    const auto shelf = firstValue(labels->watchLabel("shelf"));
    ASSERT_TRUE(shelf.has_value());
    EXPECT_EQ(shelf->parentId, QString("home"));
    EXPECT_EQ(shelf->organizationId, QString());
    // Written as a move: stamped with the time of the write, and answered as written.
    EXPECT_GT(shelf->updatedAt.microsecondsSinceEpoch(), 0);
    // A successful deletion answers the children it moved, not the label it removed.
    ASSERT_EQ(deleted.right().size(), 1);
    EXPECT_EQ(deleted.right().first().id, QString("shelf"));
    EXPECT_EQ(deleted.right().first().parentId, QString("home"));
    EXPECT_EQ(deleted.right().first().updatedAt.microsecondsSinceEpoch(), shelf->updatedAt.microsecondsSinceEpoch());
    EXPECT_EQ(testsupport::await(hierarchy->getDescendantIds({"home"})), (QStringList{"home", "shelf"}));
    EXPECT_TRUE(testsupport::await(hierarchy->getDescendantIds({"kitchen"})).isEmpty());
    // The item placed in the deleted label no longer matches home's subtree, but home's own item does.
    EXPECT_EQ(ids(firstValue(repository->watchItems(ItemsFilter{.locationIds = QStringList{"home"}}))), (QStringList{"a"}));
}

TEST_F(LabelsRepositoryTest, AnUpdateWritesEveryColumnInTheOrganisation)
{
    const Label kitchen = firstValue(labels->watchLabel("kitchen")).value();
    // Passing an empty optional as parentId clears the parent, whereas leaving the field out of
    // copyWith keeps it.
    const auto updated = testsupport::await(
        labels->updateLabel(kitchen.copyWith({.name = QString("Galley"), .parentId = std::optional<QString>(), .organizationId = QString("x")})).run());
    ASSERT_TRUE(updated.isRight());
    const Label stored = firstValue(labels->watchLabel("kitchen")).value();
    EXPECT_EQ(stored.name, QString("Galley"));
    EXPECT_FALSE(stored.parentId.has_value());
    EXPECT_EQ(stored.organizationId, QString());
    // The answer carries the same timestamp as the stored row, so a caller can use it without
    // reading again.
    EXPECT_EQ(stored.updatedAt.microsecondsSinceEpoch(), updated.right().updatedAt.microsecondsSinceEpoch());
}

TEST_F(LabelsRepositoryTest, ItemsWithLabelsResolveLabelsTagsAndModifier)
{
    // The modifier's name is looked up in this table, so the row must exist before the list is
    // read.
    sql("INSERT INTO user (id, name, email, emailVerified, createdAt, updatedAt) VALUES ('user-1', 'Ann', 'ann@x', 1, '', '')");
    const auto list = firstValue(itemsLabels->watchItemsWithLabels(ItemsFilter{.sortBy = ItemSortField::name, .descending = false}));
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0].item.id, QString("a"));
    EXPECT_EQ(list[0].location->id, QString("home"));
    EXPECT_EQ(labelIds(list[0].tags), (QStringList{"blue", "red"}));
    EXPECT_EQ(list[0].lastModifiedByUserName, QString("Ann"));
    EXPECT_EQ(list[1].type->id, QString("tools"));

    // Setting tags replaces the previous ones: item a goes from blue and red to red alone.
    ASSERT_TRUE(testsupport::await(itemsLabels->bulkSetItemTags({"a", "b"}, {"red"}).run()).isRight());
    const auto tags = testsupport::await(itemsLabels->getTagsForItems({"a", "b", "d"}));
    EXPECT_EQ(labelIds(tags.value("a")), (QStringList{"red"}));
    EXPECT_EQ(labelIds(tags.value("b")), (QStringList{"red"}));
    // An item without tags has no entry in the map. Checking with value() would not show this, as
    // it returns an empty list for a missing key too.
    EXPECT_FALSE(tags.contains("d"));

    const auto created = testsupport::await(itemsLabels->createItemsWithTags({item("n", "New", 1, "NW1")}, {"blue"}).run());
    ASSERT_TRUE(created.isRight());
    EXPECT_EQ(created.right().first().lastModifiedByUserId, QString("user-1"));
    const auto withLabels = firstValue(itemsLabels->watchItemWithLabels("n"));
    ASSERT_TRUE(withLabels.has_value());
    EXPECT_EQ(labelIds(withLabels->tags), (QStringList{"blue"}));
    EXPECT_EQ(labelIds(firstValue(itemsLabels->watchTagsForItem("n"))), (QStringList{"blue"}));
}

class SyncedLabelsWithoutOrganization : public RegisterFixture {
protected:
    // This switch is the only difference from RegisterFixture; no organisation is set up here.
    bool syncEnabled() const override { return true; }
};

TEST_F(SyncedLabelsWithoutOrganization, ReadsAreEmptyAndWritesRefused)
{
    EXPECT_TRUE(firstValue(labels->watchLabels()).isEmpty());
    EXPECT_FALSE(firstValue(labels->watchLabel("home")).has_value());
    EXPECT_TRUE(testsupport::await(hierarchy->getDescendantIds({"home"})).isEmpty());
    EXPECT_TRUE(testsupport::await(hierarchy->findLabelsWithDescendants("\"home\"*")).isEmpty());
    const auto result = testsupport::await(labels->deleteLabel("home").run());
    ASSERT_TRUE(result.isLeft());
    EXPECT_TRUE(std::dynamic_pointer_cast<const OrganizationNotFoundError>(result.left()));
    // Even an empty tag list, which names no label, counts as a write and is refused.
    EXPECT_TRUE(testsupport::await(itemsLabels->bulkSetItemTags({"a"}, {}).run()).isLeft());
    EXPECT_TRUE(firstValue(itemsLabels->watchItemsWithLabels()).isEmpty());
}

} // namespace
