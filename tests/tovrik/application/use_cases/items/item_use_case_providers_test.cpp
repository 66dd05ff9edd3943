/*
 * Reads the item use cases out of a provider container, to check the wiring and not just the
 * classes. The container's repositories, tracker and logging are replaced by the fixture's, so a
 * write made through a provider shows up in the fixture's changelog. One test follows two
 * identical writes into that log; the other compares provider keys and waits for stream data
 * through awaitData().
 */
#include "tovrik/application/use_cases/items/item_use_case_providers.h"

#include "tovrik/application/use_cases/items/update_item.h"
#include "tovrik/application/use_cases/use_case_fixture.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"

using namespace testsupport;
using namespace tovrik;

namespace {

// The use cases as the container makes them over the fixture's repositories and tracker.
class ItemUseCaseProvidersTest : public UseCaseFixture {
protected:
    // The fixture has to be set up first, because the overrides take its objects as their values.
    void SetUp() override
    {
        UseCaseFixture::SetUp();
        container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::ProviderOverride>{
            itemsRepositoryProvider.overrideWithValue(repository),
            itemsLabelsRepositoryProvider.overrideWithValue(itemsLabels),
            changelogTrackerProvider.overrideWithValue(tracker),
            loggingServiceProvider.overrideWithValue(loggingService),
        });
    }
    void TearDown() override
    {
        // Providers are disposed while the fixture's objects they work with still exist.
        container.reset();
        UseCaseFixture::TearDown();
    }

    template <typename T>
    T awaitData(const foundation::ProviderOf<foundation::AsyncValue<T>> &provider)
    {
        // The optional tells "no data yet" from data that is empty, such as an empty list.
        auto value = std::make_shared<std::optional<T>>();
        auto subscription = container->listen(
            provider,
            [value](const foundation::AsyncValue<T> &async) {
                // Loading states are skipped even if they carry an earlier value.
                if (!async.isLoading() && async.hasValue())
                    *value = async.valueOrNull();
            },
            {.fireImmediately = true});
        EXPECT_TRUE(processEventsUntil([value] { return value->has_value(); }));
        return value->value();
    }

    std::unique_ptr<foundation::ProviderContainer> container;
};

// Writes are direct calls of the use case: the same verification twice is written twice.
TEST_F(ItemUseCaseProvidersTest, AVerificationIsADirectCallWrittenEveryTime)
{
    const Item before = firstValue(repository->watchItem("b")).value();
    // One field differs from the stored item, which is why the entry's data has a single key
    // below.
    const Item checkedIn = before.copyWith({.lastCheckinDatetime = DateTime::fromUtcParts(2026, 2, 1, 9)});
    const auto updateItem = container->read(updateItemProvider);
    // The second run passes the same old item although the store already holds the new one, and
    // must still add an entry.
    for (int run = 0; run < 2; ++run) {
        const auto result = await(updateItem->call(checkedIn, before, ChangelogModificationType::verification).run());
        ASSERT_TRUE(result.isRight());
        EXPECT_EQ(result.right().lastCheckinDatetime, checkedIn.lastCheckinDatetime);
    }
    const auto entries = awaitEntries(2);
    EXPECT_EQ(entries[0].modificationType, "verification");
    EXPECT_EQ(entries[1].modificationType, "verification");
    EXPECT_EQ(entries[0].data.keys(), QStringList{"lastCheckinDatetime"});
}

TEST_F(ItemUseCaseProvidersTest, EqualFiltersShareOneItemsStream)
{
    const ItemsFilter tools{.typeIds = QStringList{"tools"}};
    // The filters are separate objects with equal contents, so the key must compare by value.
    EXPECT_EQ(watchItemsCallProvider(tools).key(), watchItemsCallProvider(ItemsFilter{.typeIds = QStringList{"tools"}}).key());
    EXPECT_FALSE(watchItemsCallProvider(tools).key() == watchItemsCallProvider(std::nullopt).key());
    EXPECT_EQ(ids(awaitData(watchItemsCallProvider(tools))), (QStringList{"b", "d"}));
}

} // namespace
