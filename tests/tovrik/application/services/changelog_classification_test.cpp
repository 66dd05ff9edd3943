/*
 * Checks how changes to items and labels are recorded and then classified. The extensions compare
 * an object with its earlier state, or list the fields of a new one, and return a map from field
 * name to old and new text. ChangelogX reads such a map and picks one category for it. Key order
 * is part of what is checked, so the maps must keep the order in which fields are examined.
 */
#include "tovrik/application/services/changelog_x.h"
#include "tovrik/application/services/item_changelog_extension.h"
#include "tovrik/application/services/label_changelog_extension.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace tovrik;
using foundation::DateTime;

namespace {

// Builds a changelog with only the parts the classification tests vary; the rest keeps its
// defaults.
Changelog withData(const ChangeData &data, ChangelogModificationType type = ChangelogModificationType::update)
{
    return Changelog{}.copyWith({.data = data, .modificationType = type});
}

// The three shapes a change can take: both sides present, no old value, or no new value.
const ChangeValue kSet{"old", "new"};
const ChangeValue kAdded{std::nullopt, "new"};
const ChangeValue kRemoved{"old", std::nullopt};

TEST(ChangelogX, PrimaryCategoryFollowsThePriorityOfTheData)
{
    using C = ChangelogChangeCategory;
    // Most rows pair two fields so that the stronger one has to win. Count with locationId gives
    // location, but count with lastCheckinDatetime gives count. Two added fields are not enough
    // for a creation: printedItems with totalLabels is printing, while an added name makes a
    // creation.
    const std::vector<std::pair<ChangeData, C>> cases{
        {{{"name", kRemoved}, {"locationId", kRemoved}}, C::deletion},
        {{{"name", kAdded}, {"count", kAdded}}, C::creation},
        {{{"printedItems", kAdded}, {"totalLabels", kAdded}}, C::printing},
        {{{"count", kSet}, {"locationId", kSet}}, C::location},
        {{{"count", kSet}, {"typeId", kSet}}, C::type},
        {{{"count", kSet}, {"lastCheckinDatetime", kSet}}, C::count},
        {{{"expirationDate", kSet}, {"lastCheckinDatetime", kSet}}, C::verification},
        {{{"tags", kSet}, {"expirationDate", kSet}}, C::expiration},
        {{{"tags", kSet}}, C::tags},
        {{{"name", kSet}}, C::other},
        {{{"iconCode", kSet}, {"parentId", kSet}}, C::other}, // label-only fields
        {{}, C::other},
    };
    for (const auto &[data, category] : cases) {
        // The modification type never decides.
        EXPECT_EQ(ChangelogX::primaryCategory(withData(data, ChangelogModificationType::delete_)), category)
            << enumName(category).toStdString();
    }
    // Neither side is set here. A missing new value alone is no deletion; there must have been an
    // old one.
    EXPECT_FALSE(ChangelogX::isDeletion(withData({{"name", ChangeValue{}}})));
    // instancesType has no category of its own and so counts as another change, whereas count has
    // one.
    EXPECT_TRUE(ChangelogX::hasOtherChanges(withData({{"instancesType", kSet}})));
    EXPECT_FALSE(ChangelogX::hasOtherChanges(withData({{"count", kSet}})));
}

Item milk()
{
    return Item{}.copyWith({.id = "i1", .name = "Milk", .count = 2, .instancesType = ItemInstancesType::independent,
                            .itemId = "milk-1-ab", .expirationDate = DateTime::fromUtcParts(2026, 6, 1, 12, 30),
                            .createdAt = DateTime::fromUtcParts(2026, 1, 1), .updatedAt = DateTime::fromUtcParts(2026, 1, 1)});
}

TEST(ItemChangelogExtension, DetectsTrackedFieldsOnlyInTheirOrder)
{
    const Item old = milk();
    EXPECT_TRUE(ItemChangelogExtension::detectChangesFrom(old, old).isEmpty());
    // The two items differ in four fields, but none of them is tracked, so the result is empty.
    EXPECT_TRUE(ItemChangelogExtension::detectChangesFrom(
                    old.copyWith({.lastModifiedByUserId = QString("u"), .lastPrintedAt = DateTime::fromUtcParts(2026, 2, 1),
                                  .organizationId = "o", .updatedAt = DateTime::fromUtcParts(2026, 2, 1)}),
                    old)
                    .isEmpty());

    // Covers a changed, a newly set and a cleared field in one comparison. The negative count is
    // recorded as it stands, and expirationDate given as "none" really clears the date.
    const Item changed = old.copyWith({.count = -3, .instancesType = ItemInstancesType::shared, .description = QString("Fresh"),
                                       .expirationDate = std::nullopt, .lastCheckinDatetime = DateTime::fromLocalParts(2026, 5, 4, 10),
                                       .locationId = QString("home")});
    const ChangeData changes = ItemChangelogExtension::detectChangesFrom(changed, old);
    EXPECT_EQ(changes.keys(), (QStringList{"count", "instancesType", "description", "expirationDate", "lastCheckinDatetime", "locationId"}));
    EXPECT_EQ(changes.value("count"), (ChangeValue{"2", "-3"}));
    EXPECT_EQ(changes.value("instancesType"), (ChangeValue{"independent", "shared"}));
    // A UTC time is written with a trailing Z and a local one without, so the text alone tells
    // them apart.
    EXPECT_EQ(changes.value("expirationDate"), (ChangeValue{"2026-06-01T12:30:00.000Z", std::nullopt}));
    EXPECT_EQ(changes.value("lastCheckinDatetime"), (ChangeValue{std::nullopt, "2026-05-04T10:00:00.000"}));

    // The same instant with another UTC flag is a change.
    const Item local = old.copyWith({.expirationDate = old.expirationDate->toLocal()});
    EXPECT_EQ(ItemChangelogExtension::detectChangesFrom(local, old).keys(), (QStringList{"expirationDate"}));
}

TEST(ItemChangelogExtension, CreationChangesHoldTheSetFields)
{
    // The check-in time is set but does not appear in a creation, while the expiration date is
    // left out because it is empty.
    const Item bare = milk().copyWith({.expirationDate = std::nullopt, .lastCheckinDatetime = DateTime::fromUtcParts(2026, 1, 2)});
    EXPECT_EQ(ItemChangelogExtension::toChangelogChanges(bare).keys(), (QStringList{"name", "count", "instancesType", "itemId"}));
    const ChangeData full = ItemChangelogExtension::toChangelogChanges(
        milk().copyWith({.description = QString("d"), .locationId = QString("home"), .typeId = QString("tools")}));
    EXPECT_EQ(full.keys(), (QStringList{"name", "count", "instancesType", "itemId", "description", "expirationDate", "locationId", "typeId"}));
    // A creation has no old side, and numbers are stored as decimal text.
    EXPECT_EQ(full.value("count"), (ChangeValue{std::nullopt, "2"}));
}

TEST(LabelChangelogExtension, ChangesAndCreation)
{
    const Label shelf =
        Label{}.copyWith({.id = "l1", .type = LabelType::location, .iconCode = 59000, .iconBackgroundColor = "#ff112233", .name = "Shelf"});
    const ChangeData created = LabelChangelogExtension::toChangelogChanges(shelf);
    // parentId is listed although the label has no parent, as a change with both sides empty.
    // Items differ here: their unset fields are left out of a creation.
    EXPECT_EQ(created.keys(), (QStringList{"name", "type", "iconCode", "iconBackgroundColor", "parentId"}));
    EXPECT_EQ(created.value("iconCode"), (ChangeValue{std::nullopt, "59000"}));
    EXPECT_EQ(created.value("parentId"), (ChangeValue{}));

    // Only the parent differs, so the fields that stayed equal are absent, including those a
    // creation lists.
    const ChangeData moved = LabelChangelogExtension::detectChangesFrom(shelf.copyWith({.parentId = QString("home")}), shelf);
    EXPECT_EQ(moved.keys(), (QStringList{"parentId"}));
    EXPECT_EQ(moved.value("parentId"), (ChangeValue{std::nullopt, "home"}));
    // The organization is not tracked for labels either, so changing it alone gives no changes.
    EXPECT_TRUE(LabelChangelogExtension::detectChangesFrom(shelf.copyWith({.organizationId = "o"}), shelf).isEmpty());
}

} // namespace
