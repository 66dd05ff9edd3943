#include "tovrik/infrastructure/database/app_database.h"
#include "tovrik/infrastructure/database/powersync/init_power_sync.h"
#include "tovrik/infrastructure/repositories/items_repository_impl.h"
#include "tovrik/infrastructure/repositories/label_hierarchy_repository_impl.h"

#include "support/event_loop.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tovrik;
using foundation::DateTime;

namespace {

class FakeOrganizations : public OrganizationRepository {
public:
    QStringList stored;
    QFuture<bool> exists(const QString &id) const override { return readyFuture(stored.contains(id)); }
    foundation::Stream<QList<Organization>> watchOrganizations() const override { return {}; }
    foundation::Stream<std::optional<Organization>> watchOrganizationById(const QString &) const override { return {}; }
};

foundation::LoggerPtr quietLogger()
{
    foundation::LoggerSettings settings;
    settings.useConsoleLogs = false;
    return std::make_shared<foundation::Logger>(settings);
}

Item item(const QString &id, const QString &name, int count, const QString &code)
{
    const auto t = DateTime::fromUtcParts(2026, 1, 1);
    return Item{.id = id, .name = name, .count = count, .instancesType = ItemInstancesType::independent, .itemId = code,
                .description = std::nullopt, .expirationDate = std::nullopt, .lastCheckinDatetime = std::nullopt,
                .locationId = std::nullopt, .typeId = std::nullopt, .lastModifiedByUserId = std::nullopt,
                .lastPrintedAt = std::nullopt, .lastPrintedCount = std::nullopt, .lastPrintedByUserId = std::nullopt,
                .organizationId = QString(), .createdAt = t, .updatedAt = t};
}

template <typename T>
T firstValue(const foundation::Stream<T> &stream)
{
    std::optional<T> value;
    QObject context;
    auto subscription = stream.listen(&context, [&](const T &v) { if (!value) value = v; },
                                      [](const foundation::StreamError &e) { ADD_FAILURE() << foundation::describeException(e.error).toStdString(); });
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return value.has_value(); }));
    subscription.cancel();
    return value.value_or(T{});
}

QStringList ids(const QList<Item> &items)
{
    QStringList result;
    for (const Item &i : items)
        result.append(i.id);
    return result;
}

// A small register in local-only mode: Home > Kitchen (locations), Tools (type), tags red/blue.
class ItemsRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        logger = quietLogger();
        database = testsupport::await(initPowerSyncAt(directory.filePath("t.db"), syncEnabled(), logger));
        appDatabase = std::make_shared<AppDatabase>(database);
        testsupport::await(appDatabase->opened());
        organizations = std::make_shared<FakeOrganizations>();
        hierarchy = std::make_shared<LabelHierarchyRepositoryImpl>(database, orgId(), !syncEnabled(), logger);
        repository = std::make_shared<ItemsRepositoryImpl>(database, orgId(), organizations, hierarchy, !syncEnabled(), logger,
                                                           FtsHelpers(), QStringLiteral("user-1"));
        if (!syncEnabled())
            seed();
    }
    virtual bool syncEnabled() const { return false; }
    virtual QString orgId() const { return {}; }

    void sql(const QString &statement, const QVariantList &values = {}) { testsupport::await(database->execute(statement, values)); }

    void seed()
    {
        const QString label = "INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, parentId, organizationId, createdAt, updatedAt) "
                              "VALUES (?, ?, 0, '#ff000000', ?, ?, '', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')";
        sql(label, {"home", "location", "Home", QVariant()});
        sql(label, {"kitchen", "location", "Kitchen", "home"});
        sql(label, {"tools", "type", "Tools", QVariant()});
        sql(label, {"red", "tag", "Red", QVariant()});
        sql(label, {"blue", "tag", "Blue", QVariant()});
        QList<Item> items{
            item("a", "Apple", 0, "AB12").copyWith({.locationId = QString("home"), .createdAt = DateTime::fromUtcParts(2026, 1, 1)}),
            item("b", "Banana drill", 5, "CD34").copyWith({.expirationDate = DateTime::fromUtcParts(2026, 3, 10, 22),
                                                       .locationId = QString("kitchen"), .typeId = QString("tools"),
                                                       .createdAt = DateTime::fromUtcParts(2026, 1, 2)}),
            // Stored with an offset: "22:30 +01:00" sorts after b's "22:00Z" as text but is earlier as an instant.
            item("c", "Cherry", 10, "EF56").copyWith({.instancesType = ItemInstancesType::shared,
                                                   .expirationDate = DateTime::fromUtcParts(2026, 3, 10, 21, 30).toLocal(),
                                                   .lastCheckinDatetime = DateTime::fromUtcParts(2026, 1, 5),
                                                   .createdAt = DateTime::fromUtcParts(2026, 1, 3)}),
            item("d", "Drill bits", 11, "XAB99").copyWith({.typeId = QString("tools"), .lastPrintedAt = DateTime::fromUtcParts(2026, 1, 4),
                                                       .createdAt = DateTime::fromUtcParts(2026, 1, 4)}),
        };
        ASSERT_TRUE(testsupport::await(repository->createItems(items).run()).isRight());
        const QString link = "INSERT INTO items_labels (id, itemId, labelId, organizationId, createdAt, updatedAt) VALUES (?, ?, ?, '', '', '')";
        sql(link, {"l1", "a", "red"});
        sql(link, {"l2", "a", "blue"});
        sql(link, {"l3", "c", "blue"});
    }

    QTemporaryDir directory;
    foundation::LoggerPtr logger;
    PowerSyncDatabasePtr database;
    std::shared_ptr<AppDatabase> appDatabase;
    std::shared_ptr<FakeOrganizations> organizations;
    std::shared_ptr<LabelHierarchyRepositoryImpl> hierarchy;
    std::shared_ptr<ItemsRepositoryImpl> repository;
};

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

class SyncedWithoutOrganization : public ItemsRepositoryTest {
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
