/*
 * Checks how the items filter is counted, changed, debounced and stored. A table test covers
 * activeCount on its own; the other tests run the filter providers over stored settings in a
 * container with fake timers. Two kinds of waiting follow from that: timers->advance() ends a
 * search delay, while settle() pumps the event loop until the settings hold the current filter. A
 * listener open for the whole test appends the states it is told of to seen, so a detour through
 * an older filter shows up even when the final state is right.
 */
#include "tovrik/presentation/providers/items_filter_providers.h"

#include "foundation/fake_timers.h"
#include "support/event_loop.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/presentation/extensions/items_filter_active_count.h"
#include "tovrik/presentation/stored_settings.h"

#include <gtest/gtest.h>

using namespace tovrik;
using namespace std::chrono_literals;

namespace {

TEST(ItemsFilterActiveCountTest, CountsEachActiveCriterionOnce)
{
    const ItemsFilter none;
    struct Case {
        const char *name;
        ItemsFilter filter;
        int expected;
    };
    // Sort field, direction and show all count together as one view, however many of them differ
    // from the default. The last case adds up as 5 lists (locations, types, tags, users, instance
    // types) + 6 presets (expiration, verification, modified, count, created, printed) + 1 view =
    // 12. Date bounds count through their preset: the custom range gives 1, a bare bound gives 0.
    const QList<Case> cases{
        {"default", none, 0},
        {"show all", none.copyWith({.showAll = true}), 1},
        {"sorted by name", none.copyWith({.sortBy = ItemSortField::name}), 1},
        {"ascending", none.copyWith({.descending = false}), 1},
        {"name, ascending and show all are one view", none.copyWith({.sortBy = ItemSortField::name, .descending = false, .showAll = true}), 1},
        {"without descendants", none.copyWith({.includeDescendants = false}), 0},
        {"search text only", none.copyWith({.searchQuery = QString("drill")}), 0},
        {"ids, codes and raw bounds", none.copyWith({.ids = QStringList{"a"}, .expiringBefore = foundation::DateTime::fromUtcParts(2026, 1, 1),
                                                     .itemIds = QStringList{"AB12"}, .minCount = 2, .maxCount = 5}), 0},
        {"set but empty lists", none.copyWith({.locationIds = QStringList{}, .typeIds = QStringList{}, .tagIds = QStringList{},
                                               .userIds = QStringList{}, .instancesTypes = QList<ItemInstancesType>{}}), 0},
        {"custom date range", none.copyWith({.modifiedAfter = foundation::DateTime::fromUtcParts(2026, 1, 1),
                                             .lastModifiedPreset = LastModifiedFilterPreset::custom}), 1},
        {"everything",
         none.copyWith({.locationIds = QStringList{"home"}, .typeIds = QStringList{"tools"}, .tagIds = QStringList{"red"},
                        .userIds = QStringList{"user-1"}, .instancesTypes = QList<ItemInstancesType>{ItemInstancesType::shared},
                        .sortBy = ItemSortField::name, .expirationPreset = ExpirationFilterPreset::expired,
                        .verificationPreset = VerificationFilterPreset::unverified, .lastModifiedPreset = LastModifiedFilterPreset::today,
                        .countPreset = CountFilterPreset::zero, .createdPreset = CreatedFilterPreset::today,
                        .lastPrintedPreset = LastPrintedFilterPreset::neverPrinted, .showAll = true}),
         12},
    };
    for (const Case &c : cases)
        EXPECT_EQ(activeCount(c.filter), c.expected) << c.name;
}

// The items filter over real stored settings, its debounces on fake timers.
class ItemsFilterStateTest : public ::testing::Test {
protected:
    ItemsFilterStateTest()
    {
        auto overrides = settings.overrides();
        // The cast gives the override the interface type the provider holds, while the fixture
        // keeps the FakeTimers pointer to move time with.
        overrides.push_back(timersProvider.overrideWithValue(std::static_pointer_cast<foundation::Timers>(timers)));
        container = std::make_unique<foundation::ProviderContainer>(overrides);
        // Watched for the whole test, as the items screen watches it; records every state.
        watching = container->listen(itemsFilterProvider, [this](const ItemsFilter &f) { seen.append(f); });
    }

    ItemsFilterNotifier &filter() { return container->notifier(itemsFilterProvider); }
    ItemsFilter state() { return container->read(itemsFilterProvider); }
    // Reads the settings record rather than the provider, so comparing it with state() shows
    // whether a write has arrived.
    std::optional<ItemsFilter> stored() { return settings.current().itemsFilter; }
    // Lets the settings writes finish and their records come back.
    void settle()
    {
        // Both sides are read again at each check, so this says only that the two agree, not on
        // which filter. Tests therefore compare state() or stored() with the expected value
        // afterwards.
        EXPECT_TRUE(testsupport::processEventsUntil([this] { return stored() == state(); }, 3000)) << "not stored";
        testsupport::drainEvents();
    }

    // Starts from a filter that differs from the default in two ways, one that counts (the tag)
    // and one that does not (the search text). Declared before container, so it is destroyed after
    // it.
    testsupport::StoredSettings settings{[] {
        LocalSettings s;
        s.itemsFilter = ItemsFilter{}.copyWith({.searchQuery = QString("old"), .tagIds = QStringList{"red"}});
        return s;
    }()};
    std::shared_ptr<foundation::FakeTimers> timers =
        std::make_shared<foundation::FakeTimers>(std::make_shared<foundation::FakeClock>(foundation::DateTime::fromUtcParts(2026, 3, 1)));
    std::unique_ptr<foundation::ProviderContainer> container;
    foundation::ProviderSubscription watching;
    // Tests clear this before the steps they measure, so that earlier states do not count.
    QList<ItemsFilter> seen;
};

TEST_F(ItemsFilterStateTest, StartsFromTheStoredFilterAndStoresEveryAssignment)
{
    EXPECT_EQ(state().tagIds, QStringList{"red"});
    EXPECT_EQ(state().searchQuery, "old");
    // The red tag counts and the search text "old" does not, hence 1.
    EXPECT_EQ(container->read(activeFilterCountProvider), 1);
    EXPECT_FALSE(container->read(showDashboardProvider));

    // Built from the default filter and not from state(), so assigning it also drops the stored
    // tag and search text.
    const ItemsFilter byName = ItemsFilter{}.copyWith({.sortBy = ItemSortField::name});
    filter().setState(byName);
    settle();
    EXPECT_EQ(state(), byName);
    EXPECT_EQ(stored(), byName);
    EXPECT_EQ(container->read(activeFilterCountProvider), 1);

    filter().setState(ItemsFilter{});
    settle();
    EXPECT_EQ(stored(), ItemsFilter{});
    EXPECT_EQ(container->read(activeFilterCountProvider), 0);
    EXPECT_TRUE(container->read(showDashboardProvider));

    // A search text alone hides the dashboard without counting as a filter.
    filter().setState(ItemsFilter{}.copyWith({.searchQuery = QString("x")}));
    // Read without settling: the count and the dashboard follow the assignment itself, not its
    // stored copy.
    EXPECT_EQ(container->read(activeFilterCountProvider), 0);
    EXPECT_FALSE(container->read(showDashboardProvider));
}

TEST_F(ItemsFilterStateTest, TheEchoOfAnOlderWriteNeverReplacesANewerFilter)
{
    const ItemsFilter a = ItemsFilter{}.copyWith({.typeIds = QStringList{"tools"}});
    const ItemsFilter b = ItemsFilter{}.copyWith({.locationIds = QStringList{"home"}});
    seen.clear();
    filter().setState(a);
    // No events are processed between the two assignments, so the record of the first write can
    // arrive only when the second filter is already in place.
    filter().setState(b); // before the record holding `a` comes back
    settle();
    EXPECT_EQ(state(), b);
    EXPECT_EQ(stored(), b);
    // Checking the final state alone would miss a flicker: an echo of the first write would leave
    // a third entry here even if the second filter won in the end.
    EXPECT_EQ(seen, (QList<ItemsFilter>{a, b})) << "the filter went back to an older one on the way";

    // Going back to the stored filter while the other write is on its way ends there too.
    seen.clear();
    // This time the settings already hold b, so the second assignment returns to the stored value
    // while the write of a is still under way.
    filter().setState(a);
    filter().setState(b);
    settle();
    EXPECT_EQ(state(), b);
    EXPECT_EQ(seen, (QList<ItemsFilter>{a, b}));

    // A filter stored by someone else (a reset of the settings) replaces ours.
    const ItemsFilter elsewhere = ItemsFilter{}.copyWith({.showAll = true});
    // Goes through the settings service and not the notifier, so the provider can learn of the
    // change only from the record. settle() then waits for the provider to follow the store, the
    // reverse of the other uses.
    testsupport::await(settings.service->updateSettings(settings.current().copyWith({.itemsFilter = elsewhere})));
    settle();
    EXPECT_EQ(state(), elsewhere);
}

TEST_F(ItemsFilterStateTest, SearchTextIsAppliedOnce300msAfterTheLastKeystroke)
{
    seen.clear();
    // Keystrokes fall at 0, 200 and 400 ms, and each restarts the 300 ms delay. Nothing may have
    // happened at 400 + 299 = 699 ms, and the text is applied at 700 ms. Without the restart, "d"
    // would already have been applied at 300 ms.
    filter().updateSearchQuery(QStringLiteral("d"));
    timers->advance(200ms);
    filter().updateSearchQuery(QStringLiteral("dr"));
    timers->advance(200ms);
    filter().updateSearchQuery(QStringLiteral(" dri "));
    timers->advance(299ms);
    EXPECT_TRUE(seen.isEmpty());
    timers->advance(1ms);
    ASSERT_EQ(seen.size(), 1);
    // The blanks around the typed text are trimmed before it is applied.
    EXPECT_EQ(seen.first().searchQuery, "dri");
    EXPECT_EQ(seen.first().tagIds, QStringList{"red"}) << "only the search text changes";
    settle();
    EXPECT_EQ(stored()->searchQuery, "dri");

    // Blanks clear the search rather than searching for blanks.
    filter().updateSearchQuery(QStringLiteral("   "));
    timers->advance(300ms);
    // Text that is empty after trimming becomes no search at all, not an empty string.
    EXPECT_EQ(state().searchQuery, std::nullopt);

    // Clearing drops a pending text for good, at once.
    filter().setState(state().copyWith({.searchQuery = QString("kept")}));
    filter().updateSearchQuery(QStringLiteral("pending"));
    filter().clearSearchQuery();
    EXPECT_EQ(state().searchQuery, std::nullopt);
    // Well past the 300 ms delay: had clearing left the timer running, "pending" would be applied
    // by now.
    timers->advance(1s);
    EXPECT_EQ(state().searchQuery, std::nullopt);
}

TEST_F(ItemsFilterStateTest, TheSelectionSheetsFilterIsSeparateAndNeverStored)
{
    // Kept until the end of the test, so the selection filter has a listener throughout.
    auto keep = container->listen(itemsFilterSelectionProvider, [](const ItemsFilter &) {});
    // Begins at the default although the settings hold a tag and a search text: the stored filter
    // does not reach the selection.
    EXPECT_EQ(container->read(itemsFilterSelectionProvider), ItemsFilter{});
    auto &selection = container->notifier(itemsFilterSelectionProvider);

    // Both searches pending at once: each under its own key, each into its own filter.
    selection.updateSearchQuery(QStringLiteral("bits"));
    // With a shared debounce key this call would cancel the one above, and "bits" would not be
    // applied.
    filter().updateSearchQuery(QStringLiteral("apple"));
    timers->advance(300ms);
    settle();
    EXPECT_EQ(container->read(itemsFilterSelectionProvider).searchQuery, "bits");
    EXPECT_EQ(state().searchQuery, "apple");
    EXPECT_EQ(stored()->searchQuery, "apple");

    selection.setState(ItemsFilter{}.copyWith({.tagIds = QStringList{"a"}, .showAll = true}));
    // The tag and show all make 2 here, while the main filter still counts its red tag alone.
    EXPECT_EQ(container->read(activeFilterSelectionCountProvider), 2);
    EXPECT_EQ(container->read(activeFilterCountProvider), 1);
    settle();
    // Compared after settling, so a write of the selection's tag "a" would have had time to show.
    EXPECT_EQ(stored()->tagIds, QStringList{"red"});
}

} // namespace
