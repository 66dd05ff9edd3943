#include "register_fixture.h"

using namespace tovrik;
using namespace testsupport;
using foundation::DateTime;

namespace {

using ItemsRepositoryTest = RegisterFixture;

struct FilterCase {
    const char *name;
    ItemsFilter filter;
    QStringList expected;
};

TEST_F(ItemsRepositoryTest, FiltersGiveTheExpectedItemsInOrder)
{
    const auto byName = ItemsFilter{.sortBy = ItemSortField::name, .descending = false};
    const QList<FilterCase> cases{
        {"created descending", ItemsFilter{.sortBy = ItemSortField::createdAt}, {"d", "c", "b", "a"}},
        {"location subtree", byName.copyWith({.locationIds = QStringList{"home"}}), {"a", "b"}},
        {"location without descendants", byName.copyWith({.locationIds = QStringList{"home"}, .includeDescendants = false}), {"a"}},
        {"unknown label still matches itself", byName.copyWith({.locationIds = QStringList{"gone"}}), {}},
        {"either tag", byName.copyWith({.tagIds = QStringList{"red", "blue"}}), {"a", "c"}},
        {"count zero", byName.copyWith({.countPreset = CountFilterPreset::zero}), {"a"}},
        {"below five includes five", byName.copyWith({.countPreset = CountFilterPreset::belowFive}), {"a", "b"}},
        {"below ten includes ten", byName.copyWith({.countPreset = CountFilterPreset::belowTen}), {"a", "b", "c"}},
        {"custom max only", byName.copyWith({.maxCount = 3, .countPreset = CountFilterPreset::custom}), {"a"}},
        {"shared instances", byName.copyWith({.instancesTypes = QList<ItemInstancesType>{ItemInstancesType::shared}}), {"c"}},
        {"unverified", byName.copyWith({.verificationPreset = VerificationFilterPreset::unverified}), {"a", "b", "d"}},
        {"never printed", byName.copyWith({.lastPrintedPreset = LastPrintedFilterPreset::neverPrinted}), {"a", "b", "c"}},
        {"codes", byName.copyWith({.itemIds = QStringList{"CD34", "EF56"}}), {"b", "c"}},
        {"expiration descending, empty last, instants not text",
         ItemsFilter{.sortBy = ItemSortField::expirationDate, .descending = true}, {"b", "c", "a", "d"}},
        {"expiration ascending, empty last", ItemsFilter{.sortBy = ItemSortField::expirationDate, .descending = false}, {"c", "b", "a", "d"}},
        {"count descending", ItemsFilter{.sortBy = ItemSortField::count, .descending = true}, {"d", "c", "b", "a"}},
        {"created ascending", ItemsFilter{.sortBy = ItemSortField::createdAt, .descending = false}, {"a", "b", "c", "d"}},
        {"checkin descending", ItemsFilter{.sortBy = ItemSortField::lastCheckinDate, .descending = true}, {"c", "a", "b", "d"}},
        {"search a location name finds its subtree, direct placement first", byName.copyWith({.searchQuery = QString("home")}), {"a", "b"}},
        {"search by own text ranks before label matches", byName.copyWith({.searchQuery = QString("drill")}), {"b", "d"}},
        {"two terms must both match", byName.copyWith({.searchQuery = QString("Drill AND bits")}), {"d"}},
        {"code top-up after full-text results", byName.copyWith({.searchQuery = QString("ab"), .countPreset = CountFilterPreset::zero}), {"a", "d"}},
        {"operator word alone: only the top-up", byName.copyWith({.searchQuery = QString("NOT")}), {}},
        {"quotes and hyphens are blanks", byName.copyWith({.searchQuery = QString("\"drill\"-bits")}), {"d"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ids(firstValue(repository->watchItems(c.filter))), c.expected) << c.name;
}

TEST_F(ItemsRepositoryTest, AWatchReEmitsAfterAWriteAndDeleteRemovesLinks)
{
    QList<QList<Item>> emissions;
    QObject context;
    auto subscription = repository->watchItems().listen(&context, [&](const QList<Item> &v) { emissions.append(v); });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return emissions.size() == 1; }));
    ASSERT_TRUE(testsupport::await(repository->deleteItem("a").run()).isRight());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return emissions.size() >= 2; }));
    EXPECT_EQ(ids(emissions.last()), (QStringList{"d", "c", "b"}));
    subscription.cancel();
    const auto links = testsupport::await(database->getAll("SELECT labelId FROM items_labels WHERE itemId = 'a'"));
    EXPECT_TRUE(links.isEmpty());
}

TEST_F(ItemsRepositoryTest, CreatedItemsCarryTheOrganisationAndUserAndADuplicateBatchStoresNothing)
{
    const auto created = testsupport::await(repository->createItem(item("e", "Eel", 1, "GH78").copyWith({.organizationId = QString("x")})).run());
    ASSERT_TRUE(created.isRight());
    EXPECT_EQ(created.right().organizationId, QString());
    EXPECT_EQ(created.right().lastModifiedByUserId, QString("user-1"));
    const auto duplicate = testsupport::await(repository->createItems({item("f", "F", 1, "F1"), item("a", "A", 1, "A1")}).run());
    ASSERT_TRUE(duplicate.isLeft());
    EXPECT_TRUE(std::dynamic_pointer_cast<const RepositoryDatabaseError>(duplicate.left()));
    EXPECT_FALSE(firstValue(repository->watchItem("f")).has_value());
}

class SyncedWithoutOrganization : public RegisterFixture {
protected:
    bool syncEnabled() const override { return true; }
};

TEST_F(SyncedWithoutOrganization, WritesAreRefusedAndReadsGiveOneEmptyResult)
{
    const auto result = testsupport::await(repository->createItem(item("a", "A", 1, "A1")).run());
    ASSERT_TRUE(result.isLeft());
    EXPECT_TRUE(std::dynamic_pointer_cast<const OrganizationNotFoundError>(result.left()));
    EXPECT_TRUE(testsupport::await(repository->createItems({}).run()).isRight());
    bool done = false;
    QList<QList<Item>> emissions;
    QObject context;
    repository->watchItems().listen(&context, [&](const QList<Item> &v) { emissions.append(v); }, {}, [&] { done = true; });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return done; }));
    ASSERT_EQ(emissions.size(), 1);
    EXPECT_TRUE(emissions.first().isEmpty());
}

} // namespace
