/*
 * Checks the fixed data of the demo tour, the filter applied to it, and the provider overrides
 * that swap it in while a flag is set. The first two tests call plain functions and compare ids in
 * order. The last one nests a container with the overrides inside a root container, flips the flag
 * in the root and reads the same providers again after the event loop has run. Its normal answers
 * are built so that they cannot be mistaken for demo answers.
 */
#include "tovrik/infrastructure/seed_data/demo_mode_overrides.h"
#include "foundation/providers/state_provider.h"
#include "tovrik/infrastructure/seed_data/demo_tour_data.h"

#include "support/event_loop.h"

#include <gtest/gtest.h>

using namespace tovrik;

namespace {

// Reduces items to their ids in list order, so a comparison also fails when the right items come
// in the wrong order.
QStringList itemIds(const QList<ItemWithLabels> &items)
{
    QStringList result;
    for (const ItemWithLabels &e : items)
        result.append(e.item.id);
    return result;
}

// The names follow the order of the demo list, which the tests also use by index: 1 is the
// headphones, 3 the battery pack, 4 the toolbox.
const QString charger = "demo-item-laptop-charger", headphones = "demo-item-headphones", docs = "demo-item-important-docs",
              batteries = "demo-item-battery-pack", toolbox = "demo-item-toolbox";

TEST(DemoTourData, LabelsAndItemsOfTheTour)
{
    const QList<Label> labels = DemoTourData::getLabels();
    // Stops the test on a wrong size, because the lines below index up to 5.
    ASSERT_EQ(labels.size(), 6);
    EXPECT_EQ(labels[0].id, "demo-label-kitchen");
    EXPECT_EQ(labels[0].iconBackgroundColor, "#ffe49329");
    EXPECT_EQ(labels[1].iconBackgroundColor, "#ff5155d1");
    EXPECT_EQ(labels[2].iconBackgroundColor, "#ff42af8b");
    EXPECT_EQ(labels[3].iconBackgroundColor, "#ffbc3ff8");
    EXPECT_EQ(labels[3].type, LabelType::type);
    EXPECT_EQ(labels[5].id, "demo-tag-important");
    EXPECT_EQ(labels[5].type, LabelType::tag);
    for (const Label &l : labels) {
        EXPECT_FALSE(l.parentId);
        EXPECT_EQ(l.organizationId, "demo-tour-organization-id");
        // One shared creation moment for the labels lets `labels[0].createdAt` serve below as the
        // reference for the ages of the items.
        EXPECT_EQ(l.createdAt, labels[0].createdAt);
    }

    const QList<ItemWithLabels> items = DemoTourData::getItemsWithLabels();
    EXPECT_EQ(itemIds(items), (QStringList{charger, headphones, docs, batteries, toolbox}));
    // Compares whole records, timestamps included, so a list stamped with a new clock reading on
    // each call would not be equal.
    EXPECT_EQ(items, DemoTourData::getItemsWithLabels()) << "the demo moment is kept";
    const ItemWithLabels &h = items[1];
    EXPECT_EQ(h.location->id, "demo-label-office");
    EXPECT_EQ(h.type->id, "demo-label-electronics");
    ASSERT_EQ(h.tags.size(), 1);
    EXPECT_EQ(h.tags[0], labels[5]);
    EXPECT_FALSE(items[4].type) << "the toolbox has no type";
    EXPECT_EQ(items[3].item.count, 8);
    // A day is 86,400,000,000 microseconds, which does not fit in 32 bits, hence the LL suffix on
    // the first factor.
    constexpr std::int64_t day = 24LL * 3600 * 1000000;
    // The difference runs from the item to the label, so a positive value means that the item is
    // older: 30 days for the charger, and 10 days since the last update of the toolbox.
    EXPECT_EQ(items[0].item.createdAt.microsecondsTo(labels[0].createdAt), 30 * day);
    EXPECT_EQ(items[4].item.updatedAt.microsecondsTo(labels[0].createdAt), 10 * day);
}

TEST(DemoTourData, FilterKeepsOnlyWhatTheFilterNames)
{
    // Each case filters the same full list, so no case depends on an earlier one. Expected ids
    // stand in the order of that list, since filtering must not reorder it.
    const QList<ItemWithLabels> all = DemoTourData::getItemsWithLabels();
    struct Case {
        const char *what;
        std::optional<ItemsFilter> filter;
        QStringList expected;
    };
    // An absent filter, an empty search and a filter with just ignored fields must give the full
    // list. The `minCount` case shows this with numbers: a limit of 5 still keeps the items whose
    // count is below it.
    const QList<Case> cases = {
        {"no filter", std::nullopt, {charger, headphones, docs, batteries, toolbox}},
        {"name or type in any case", ItemsFilter{.searchQuery = QString("DoC")}, {docs}},
        {"location name", ItemsFilter{.searchQuery = QString("office")}, {charger, headphones, docs}},
        {"codes are not searched", ItemsFilter{.searchQuery = QString("CHARGER-001")}, {}},
        {"nor their digits", ItemsFilter{.searchQuery = QString("001")}, {}},
        {"a blank is not trimmed", ItemsFilter{.searchQuery = QString(" ")}, {charger, headphones, docs, batteries, toolbox}},
        {"empty search", ItemsFilter{.searchQuery = QString("")}, {charger, headphones, docs, batteries, toolbox}},
        {"type", ItemsFilter{.typeIds = QStringList{"demo-label-electronics"}}, {charger, headphones, batteries}},
        {"tag", ItemsFilter{.tagIds = QStringList{"demo-tag-important"}}, {headphones, docs}},
        {"location without descendants", ItemsFilter{.locationIds = QStringList{"demo-label-kitchen"}}, {batteries}},
        {"conditions combine", ItemsFilter{.searchQuery = QString("o"), .tagIds = QStringList{"demo-tag-important"}}, {headphones, docs}},
        {"other fields are ignored", ItemsFilter{.minCount = 5, .sortBy = ItemSortField::name, .descending = false},
         {charger, headphones, docs, batteries, toolbox}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(itemIds(_filterDemoItems(all, c.filter)), c.expected) << c.what;
}

// Stand-ins for the tour's flag and the item use cases' families, and a database answer that
// tells the normal streams apart from the demo ones.
struct Targets {
    // The tour is off at first; the test changes this state through the notifier of the root
    // container.
    foundation::StateProvider<bool> demo{"isInDemoModeProvider", [](foundation::Ref &) { return false; }, {.keepAlive = true}};
    // True when sync is off or an organisation id is present. With sync on and an empty id both
    // sides of the `||` are false, which is the state the test starts from.
    foundation::Provider<bool> hasValidOrganization{"hasValidOrganizationProvider", [](foundation::Ref &ref) {
        return !ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.isSyncEnabled; }))
            || !ref.watch(currentOrganizationIdProvider).isEmpty();
    }, {.dependencies = {localSettingsNProvider, currentOrganizationIdProvider}}};
    // The demo list has five items, so an empty list can only have come from this normal stream.
    static foundation::Stream<QList<ItemWithLabels>> normalItems(foundation::Ref &, const ItemsFilter &)
    {
        return foundation::Stream<QList<ItemWithLabels>>::value({});
    }
    // The record is a copy of the first demo item, so the id is what identifies this path: asking
    // for `demo-item-toolbox` gives `stored-demo-item-toolbox`.
    static foundation::Stream<std::optional<ItemWithLabels>> normalItem(foundation::Ref &, const QString &id)
    {
        auto item = DemoTourData::getItemsWithLabels().first();
        item.item.id = "stored-" + id;
        return foundation::Stream<std::optional<ItemWithLabels>>::value(item);
    }
    // The families wrap the same functions that the test also hands to the overrides as the normal
    // streams, so with the tour off both routes give equal answers.
    foundation::StreamFamilyProvider<QList<ItemWithLabels>, ItemsFilter> items{"watchItemsWithLabelsCallProvider", &normalItems};
    foundation::StreamFamilyProvider<std::optional<ItemWithLabels>, QString> item{"watchItemWithLabelsCallProvider", &normalItem};
};

// Sync has to be on here. With sync off, `hasValidOrganization` would be true without the tour,
// and the test could not see the override take effect.
class FixedSettings : public LocalSettingsN {
public:
    LocalSettings build(foundation::Ref &) override { return LocalSettings{.isSyncEnabled = true}; }
};

// Waits until the provider delivers data and returns it. The subscription lives until the function
// returns, so the provider stays listened to while events are processed. If no data comes, the
// expectation fails and the caller gets `T{}`. For an optional T an empty optional still counts as
// delivered data, which the test of the unknown id relies on.
template <typename T>
T dataOf(foundation::ProviderContainer &container, const foundation::ProviderOf<foundation::AsyncValue<T>> &provider)
{
    auto subscription = container.listen(provider, [](const foundation::AsyncValue<T> &) {});
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return container.read(provider).hasValue(); }));
    return container.read(provider).valueOrNull().value_or(T{});
}

TEST(DemoModeOverrides, DemoDataWhileTheTourRunsAndTheNormalAnswersOtherwise)
{
    // Declared before both containers, so the providers are destroyed after the containers that
    // use them.
    Targets t;
    foundation::ProviderContainer root({localSettingsNProvider.overrideWith([] { return std::make_unique<FixedSettings>(); })});
    const auto overrides = createDemoModeOverrides(DemoModeTargets<ItemsFilter>{
        .isInDemoMode = t.demo, .hasValidOrganization = t.hasValidOrganization, .watchItemsWithLabelsCall = t.items,
        .watchItemWithLabelsCall = t.item, .watchItemsWithLabels = &Targets::normalItems,
        .watchItemWithLabels = &Targets::normalItem});
    // One override for each answer that changes below: the organisation check, the item list and
    // the single item.
    ASSERT_EQ(overrides.size(), 3);
    foundation::ProviderContainer tour(root, overrides);

    // Demo mode off: sync is on without an organisation, so exactly the normal answers.
    EXPECT_FALSE(tour.read(t.hasValidOrganization));
    // An unfiltered query would give five items from the demo data, so emptiness proves the normal
    // path.
    EXPECT_TRUE(dataOf(tour, t.items(ItemsFilter{})).isEmpty());
    EXPECT_EQ(dataOf(tour, t.item(toolbox))->item.id, "stored-" + toolbox);

    // The flag is set in the root and has to reach the nested container. Events are drained first,
    // so that the reads below see the new state.
    root.notifier(t.demo).setState(true);
    testsupport::drainEvents();
    EXPECT_TRUE(tour.read(t.hasValidOrganization));
    EXPECT_FALSE(root.read(t.hasValidOrganization)) << "the root keeps its own answer";
    EXPECT_EQ(itemIds(dataOf(tour, t.items(ItemsFilter{}))), itemIds(DemoTourData::getItemsWithLabels()));
    // The filter passes through the override too and gives the same three items as the direct
    // filter test.
    EXPECT_EQ(itemIds(dataOf(tour, t.items(ItemsFilter{.searchQuery = QString("office")}))),
              (QStringList{charger, headphones, docs}));
    EXPECT_EQ(dataOf(tour, t.item(toolbox))->item.name, "Toolbox");
    EXPECT_FALSE(dataOf(tour, t.item("not-a-demo-id")).has_value()) << "one empty result, not an error";

    // Switching back shows that the overrides follow the flag in both directions and do not keep
    // the first answer they gave.
    root.notifier(t.demo).setState(false);
    testsupport::drainEvents();
    EXPECT_FALSE(tour.read(t.hasValidOrganization));
}

} // namespace
