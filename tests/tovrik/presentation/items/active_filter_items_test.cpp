/*
 * Checks the conversion of an items filter into chips without any widget. The first test runs a
 * table of filters and compares chip ids and labels as ordered lists, so a missing, extra or
 * misplaced chip fails. The second builds a filter with every chip present and calls each chip's
 * onRemove on it, expecting the same filter with just that condition reset. Labels, user names and
 * translations are all passed in, so nothing has to be set up beforehand.
 */
#include "item_fixtures.h"

#include "tovrik/presentation/components/filters/items_filter_display_extension.h"

#include <gtest/gtest.h>

using namespace tovrik;
using namespace itemstest;
using namespace ItemsFilterDisplayExtension;

namespace {

// Local parts in mid-morning keep the day well away from midnight, so march(5) is labelled "Mar
// 5".
foundation::DateTime march(int day) { return foundation::DateTime::fromLocalParts(2026, 3, day, 10); }

// Ids loc-1 to loc-5 resolve to Room 1 to Room 5 and tag-1 to Fragile. There is no label for an
// item type, so type ids in the cases below have no name to show.
QList<Label> someLabels()
{
    QList<Label> out;
    for (int i = 1; i <= 5; ++i)
        out.append(label(QStringLiteral("loc-%1").arg(i), QStringLiteral("Room %1").arg(i), LabelType::location));
    out.append(label(QStringLiteral("tag-1"), QStringLiteral("Fragile")));
    return out;
}

// Rows fill the members in order. The last two have defaults so that most rows can stop early, but
// a row that sets the language has to write {} for the names first, as the Czech one does.
struct Case {
    const char *name;
    ItemsFilter filter;
    QStringList ids;
    QStringList labels;
    QHash<QString, QString> names{};
    AppLocale::Value language = AppLocale::en;
};

TEST(ActiveFilterItems, ChipsFollowTheFilterInTheirFixedOrder)
{
    const QStringList fiveRooms{"loc-1", "loc-2", "loc-3", "loc-4", "loc-5"};
    // Five locations give two names and the rest as a number, 5 - 2 = 3, hence "+3 more". An id
    // without a name is cut to eight characters, so "0123456789abcdef" reads "01234567" while
    // "short" stays whole. Equal count bounds collapse to one number, a missing upper bound gives
    // "≥2", and no bounds leave nothing after the colon. showAll alone brings up the sort chip
    // even though the order is still the default one, descending by update time.
    const Case cases[] = {
        {"default", ItemsFilter{}, {}, {}},
        {"showAll alone", ItemsFilter{.showAll = true}, {"sort"}, {"Sort By: Updated ↓"}},
        {"name ascending", ItemsFilter{.sortBy = ItemSortField::name, .descending = false}, {"sort"}, {"Sort By: Name ↑"}},
        {"five locations", ItemsFilter{.locationIds = fiveRooms}, {"locations"}, {"Locations: Room 1, Room 2 +3 more"}},
        {"unknown ids", ItemsFilter{.typeIds = QStringList{"0123456789abcdef", "short"}}, {"types"}, {"Types: 01234567, short"}},
        {"users with sync off", ItemsFilter{.userIds = QStringList{"user-abcdefgh-1"}}, {"users"}, {"users: user-abc"}},
        {"users by name", ItemsFilter{.userIds = QStringList{"u1"}}, {"users"}, {"users: Jana"}, {{"u1", "Jana"}}},
        {"count 4..4", ItemsFilter{.minCount = 4, .maxCount = 4, .countPreset = CountFilterPreset::custom}, {"count"}, {"Count: 4"}},
        {"count 2..7", ItemsFilter{.minCount = 2, .maxCount = 7, .countPreset = CountFilterPreset::custom}, {"count"}, {"Count: 2-7"}},
        {"count from 2", ItemsFilter{.minCount = 2, .countPreset = CountFilterPreset::custom}, {"count"}, {"Count: ≥2"}},
        {"count custom without bounds", ItemsFilter{.countPreset = CountFilterPreset::custom}, {"count"}, {"Count: "}},
        {"created from", ItemsFilter{.createdAfter = march(5), .createdPreset = CreatedFilterPreset::custom}, {"created"}, {"From: Mar 5"}},
        {"verification preset", ItemsFilter{.verificationPreset = VerificationFilterPreset::unverified}, {"verification"}, {"Unverified"}},
        {"all in order",
         ItemsFilter{.locationIds = QStringList{"loc-1"}, .tagIds = QStringList{"tag-1"}, .expirationPreset = ExpirationFilterPreset::expired,
                     .lastPrintedPreset = LastPrintedFilterPreset::neverPrinted, .showAll = true},
         {"locations", "tags", "expiration", "lastPrinted", "sort"},
         {"Locations: Room 1", "labels: Fragile", "Expired items", "Never Printed", "Sort By: Updated ↓"}},
        {"czech", ItemsFilter{.tagIds = QStringList{"tag-1"}, .userIds = QStringList{"u1"}, .sortBy = ItemSortField::name},
         {"tags", "users", "sort"}, {"štítky: Fragile", "Vybrat uživatele: u1", "Řadit podle: Název ↓"}, {}, AppLocale::cs},
    };
    for (const Case &c : cases) {
        const auto table = texts(c.language);
        const auto *t = table.as<Translations>();
        const auto chips = toActiveFilterItems(c.filter, someLabels(), AppLocale(c.language).languageCode(), *t, c.names);
        QStringList ids, labels;
        for (const auto &chip : chips) {
            ids.append(chip.id);
            labels.append(chip.label);
        }
        // The case name is printed on failure, since every row fails at this same line.
        EXPECT_EQ(ids, c.ids) << c.name;
        EXPECT_EQ(labels, c.labels) << c.name;
    }
}

TEST(ActiveFilterItems, RemovingAChipDropsOnlyItsCondition)
{
    // Every condition that has a chip is set, along with searchQuery and includeDescendants, which
    // have none. Those two must come through each removal unchanged, which the comparison of whole
    // filters checks.
    const ItemsFilter full{.searchQuery = QStringLiteral("drill"),
                           .locationIds = QStringList{"loc-1"},
                           .typeIds = QStringList{"t"},
                           .tagIds = QStringList{"tag-1"},
                           .userIds = QStringList{"u"},
                           .expiringBefore = march(9),
                           .expiringAfter = march(1),
                           .minCount = 1,
                           .maxCount = 3,
                           .sortBy = ItemSortField::name,
                           .includeDescendants = false,
                           .expirationPreset = ExpirationFilterPreset::custom,
                           .verificationPreset = VerificationFilterPreset::unverified,
                           .lastModifiedPreset = LastModifiedFilterPreset::today,
                           .countPreset = CountFilterPreset::custom,
                           .createdPreset = CreatedFilterPreset::thisWeek,
                           .lastPrintedPreset = LastPrintedFilterPreset::printedToday,
                           .showAll = true};
    const auto table = texts();
    const auto chips = toActiveFilterItems(full, someLabels(), QStringLiteral("en"), *table.as<Translations>(), {});
    // Eleven is also the number of entries in the map below, so a condition that lost its chip
    // stops the test here instead of being skipped by the loop.
    ASSERT_EQ(chips.size(), 11);
    // In copyWith a field that is left out keeps its value, while an explicitly empty optional
    // clears it. Some chips cover several fields: count resets both bounds with its preset,
    // expiration both dates with its preset, and sort the field, the direction and showAll.
    // Resetting the preset alone would leave bounds behind in the filter.
    const std::map<QString, ItemsFilter> expected{
        {"locations", full.copyWith({.locationIds = std::optional<QStringList>()})},
        {"types", full.copyWith({.typeIds = std::optional<QStringList>()})},
        {"tags", full.copyWith({.tagIds = std::optional<QStringList>()})},
        {"users", full.copyWith({.userIds = std::optional<QStringList>()})},
        {"count", full.copyWith({.minCount = std::optional<int>(), .maxCount = std::optional<int>(), .countPreset = CountFilterPreset::none})},
        {"expiration", full.copyWith({.expiringBefore = std::optional<foundation::DateTime>(), .expiringAfter = std::optional<foundation::DateTime>(),
                                      .expirationPreset = ExpirationFilterPreset::none})},
        {"verification", full.copyWith({.verificationPreset = VerificationFilterPreset::none})},
        {"lastModified", full.copyWith({.lastModifiedPreset = LastModifiedFilterPreset::none})},
        {"created", full.copyWith({.createdPreset = CreatedFilterPreset::none})},
        {"lastPrinted", full.copyWith({.lastPrintedPreset = LastPrintedFilterPreset::none})},
        {"sort", full.copyWith({.sortBy = ItemSortField::updatedAt, .descending = true, .showAll = false})},
    };
    for (const auto &chip : chips) {
        const ItemsFilter removed = chip.onRemove(full);
        // at() throws for an id that is not in the map, so an unexpected chip cannot pass
        // unnoticed.
        EXPECT_EQ(removed, expected.at(chip.id)) << chip.id.toStdString();
        // Guards the table itself: if an expected filter were equal to the full one, a removal
        // that does nothing would pass the line above.
        EXPECT_NE(removed, full) << chip.id.toStdString();
    }
    // Removal has to leave no list at all, not an empty one. Index 0 is the locations chip because
    // the order is fixed.
    EXPECT_FALSE(chips[0].onRemove(full).locationIds.has_value());
}

} // namespace
