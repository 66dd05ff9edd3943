/*
 * Pins down the value semantics that the domain records share: partial copying, equality, hashing,
 * JSON and text forms, and enumeration lookups. The rules sit in a table of name and check pairs
 * inside one test, and a loop at the end runs them in turn. Sample records built once at the top
 * are const and captured by reference, so no check can disturb the next. Small builders vary a
 * single field, so a difference between two results can come from that field alone.
 */
#include "domain_test_support.h"

#include "tovrik/domain/changelog/changelog.h"
#include "tovrik/domain/entities/invitation.h"
#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik/domain/entities/member.h"
#include "tovrik/domain/entities/session.h"
#include "tovrik/domain/filters/date_filter_preset.h"
#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/domain/states/scanned_items_state.h"

#include <functional>
#include <vector>

using namespace tovrik;
using namespace domain_test;

namespace {

// Returns the keys in the order the Json type iterates them. Callers compare this with declaration
// order, so they hold only while that type keeps insertion order; a key-sorted object would put
// "count" ahead of "id".
std::vector<std::string> keysOf(const Json &json)
{
    std::vector<std::string> keys;
    for (const auto &[key, value] : json.items())
        keys.push_back(key);
    return keys;
}

// The other fields are the same on each call, so two results differ exactly when their tags do,
// order included.
ItemWithLabels withTags(QList<Label> tags)
{
    return ItemWithLabels{.item = sampleItem(), .location = std::nullopt, .type = std::nullopt, .tags = std::move(tags),
                          .lastModifiedByUserName = std::nullopt, .lastModifiedByUserEmail = std::nullopt};
}

Invitation invitation(std::optional<MemberRole> role)
{
    return Invitation{.id = QStringLiteral("i1"), .organizationId = QStringLiteral("o1"),
                      .email = QStringLiteral("a@b.cz"), .role = role, .status = InvitationStatus::pending,
                      .expiresAt = DateTime::fromUtcParts(2024, 6, 1), .createdAt = DateTime::fromUtcParts(2024, 5, 1),
                      .inviterId = QStringLiteral("u1")};
}

struct Convention {
    const char *rule;
    // Takes no arguments, so a check captures what it needs. The lambdas hold references to locals
    // of the test, so a Convention must not outlive the test body.
    std::function<void()> check;
};

} // namespace

TEST(ValueConventionsTest, EveryConventionHolds)
{
    const Item item = sampleItem();
    const Label red = sampleLabel(QStringLiteral("t1"), QStringLiteral("Red"));
    const Label blue = sampleLabel(QStringLiteral("t2"), QStringLiteral("Blue"));

    const std::vector<Convention> conventions = {
        {"copy with an optional field left out keeps it",
         [&] { EXPECT_EQ(item.copyWith({.name = QStringLiteral("Saw")}).description, QStringLiteral("Cordless")); }},
        {"copy with an optional field given as none clears it",
         [&] { EXPECT_EQ(item.copyWith({.description = std::nullopt}).description, std::nullopt); }},
        {"copy replaces only the given fields",
         [&] {
             const Item copy = item.copyWith({.count = 4, .updatedAt = local(2024, 6, 1)});
             // The right side goes through an empty copy first, so equality of whole records also
             // shows that an empty patch changes nothing. The checks after it tie the result to
             // the original item, which this comparison alone would not do.
             EXPECT_EQ(copy, item.copyWith({}).copyWith({.count = 4, .updatedAt = local(2024, 6, 1)}));
             EXPECT_EQ(copy.count, 4);
             EXPECT_EQ(copy.id, item.id);
             EXPECT_EQ(copy.locationId, item.locationId);
         }},
        {"label copied with parentId none becomes a root; with only updatedAt it keeps its parent",
         [&] {
             const Label child = sampleLabel(QStringLiteral("c"), QStringLiteral("Child"), LabelType::location,
                                             QStringLiteral("p"));
             // Giving parentId as none and leaving it out are different requests: the first clears
             // "p", the second, on the next line, keeps it. The patch type has to tell the two
             // apart, which a plain optional could not.
             EXPECT_EQ(child.copyWith({.parentId = std::nullopt}).parentId, std::nullopt);
             EXPECT_EQ(child.copyWith({.updatedAt = local(2024, 2, 1)}).parentId, QStringLiteral("p"));
         }},
        {"lists compare element by element in order",
         [&] {
             EXPECT_EQ(withTags({red, blue}), withTags({red, blue}));
             EXPECT_NE(withTags({red, blue}), withTags({blue, red}));
             const ItemsFilter ab{.locationIds = QStringList{QStringLiteral("a"), QStringLiteral("b")}};
             const ItemsFilter ba{.locationIds = QStringList{QStringLiteral("b"), QStringLiteral("a")}};
             EXPECT_NE(ab, ba);
         }},
        {"an absent list differs from an empty one",
         [&] { EXPECT_NE(ItemsFilter{.ids = QStringList{}}, ItemsFilter{}); }},
        {"maps and sets compare by contents, whatever the order, and hash alike",
         [&] {
             const ChangeValue rename{.oldValue = QStringLiteral("a"), .newValue = QStringLiteral("b")};
             const ChangeValue recount{.oldValue = QStringLiteral("1"), .newValue = QStringLiteral("2")};
             const ChangeData nameFirst{{QStringLiteral("name"), rename}, {QStringLiteral("count"), recount}};
             const ChangeData countFirst{{QStringLiteral("count"), recount}, {QStringLiteral("name"), rename}};
             EXPECT_EQ(nameFirst, countFirst);
             // Equal containers must hash alike, so the hash may not depend on the order in which
             // entries were inserted.
             EXPECT_EQ(valueHash(nameFirst), valueHash(countFirst));
             // Both members, the counts and the known ids, are built in opposite orders, so the
             // record's own equality and hash are shown to follow the same rule as its fields.
             const ScannedItemsState ab{.scannedItems = {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}},
                                        .knownExistingItemIds = {QStringLiteral("A"), QStringLiteral("B")}};
             const ScannedItemsState ba{.scannedItems = {{QStringLiteral("B"), 2}, {QStringLiteral("A"), 1}},
                                        .knownExistingItemIds = {QStringLiteral("B"), QStringLiteral("A")}};
             EXPECT_EQ(ab, ba);
             EXPECT_EQ(qHash(ab), qHash(ba));
         }},
        {"a local and a UTC date-time of one instant are unequal",
         [&] {
             // toUtc() keeps the instant and changes only how it is expressed. The record's
             // equality follows the date-time's stricter one, so converting a field to UTC yields
             // a record that counts as changed.
             const Item utc = item.copyWith({.createdAt = item.createdAt.toUtc()});
             EXPECT_TRUE(utc.createdAt.isAtSameMomentAs(item.createdAt));
             EXPECT_NE(utc, item);
         }},
        {"equal records hash alike; records of another type with the same fields do not compare",
         [&] {
             EXPECT_EQ(qHash(item), qHash(item.copyWith({})));
             EXPECT_EQ(qHash(ItemsFilter{}), qHash(ItemsFilter{}));
             // Both presets wrap an enumerator called none. Unequal hashes show that the type
             // takes part in the hash, not just the field.
             EXPECT_NE(qHash(ExpirationPreset{ExpirationFilterPreset::none}),
                       qHash(ChangelogDatePreset{ChangelogDateFilterPreset::none}));
         }},
        {"JSON keys follow declaration order; absent values are null; dates are ISO text",
         [&] {
             // The seventh argument is microseconds: 123456 becomes .123456 and the UTC value ends
             // in Z, while the local value has no zone mark and shows three digits, .000, when
             // there are no microseconds.
             const Item dated = item.copyWith({.expirationDate = local(2024, 12, 31, 8, 15),
                                               .lastCheckinDatetime = DateTime::fromUtcParts(2024, 5, 1, 8, 15, 0, 123456)});
             const Json json = dated.toJson();
             EXPECT_EQ(keysOf(json), std::vector<std::string>(Item::fieldNames.begin(), Item::fieldNames.end()));
             EXPECT_EQ(json["expirationDate"], "2024-12-31T08:15:00.000");
             EXPECT_EQ(json["lastCheckinDatetime"], "2024-05-01T08:15:00.123456Z");
             EXPECT_TRUE(item.toJson()["expirationDate"].is_null());
             EXPECT_EQ(json["instancesType"], "independent");
             EXPECT_EQ(json["count"], 1);
         }},
        {"an invitation's JSON role is null without a role and the value name with one",
         [&] {
             EXPECT_TRUE(invitation(std::nullopt).toJson()["role"].is_null());
             EXPECT_EQ(invitation(MemberRole::admin).toJson()["role"], "admin");
             // The expected vector stands in an extra pair of parentheses because the preprocessor
             // would otherwise split the macro arguments at the commas inside the braces.
             EXPECT_EQ(keysOf(invitation(std::nullopt).toJson()),
                       (std::vector<std::string>{"id", "organizationId", "email", "role", "status", "expiresAt",
                                                 "createdAt", "inviterId"}));
         }},
        {"the items filter's JSON has its thirty keys in order, lists as arrays",
         [&] {
             const ItemsFilter filter{.instancesTypes = QList<ItemInstancesType>{ItemInstancesType::shared}};
             const Json json = filter.toJson();
             // One filter field is set here, yet the count is thirty: unset fields are written as
             // null and not dropped, as ids shows below.
             EXPECT_EQ(json.size(), 30u);
             EXPECT_EQ(keysOf(json).front(), "ids");
             EXPECT_EQ(keysOf(json).back(), "showAll");
             EXPECT_EQ(json["instancesTypes"], Json::array({"shared"}));
             EXPECT_EQ(json["sortBy"], "updatedAt");
             EXPECT_EQ(json["descending"], true);
             EXPECT_TRUE(json["ids"].is_null());
         }},
        {"text forms name the type and every field in order",
         [&] {
             const Member member{.id = QStringLiteral("m1"), .organizationId = QStringLiteral("o1"),
                                 .userId = QStringLiteral("u1"), .role = MemberRole::owner,
                                 .createdAt = local(2024, 5, 1, 8, 15)};
             EXPECT_EQ(member.toString(),
                       QStringLiteral("Member(id: m1, organizationId: o1, userId: u1, role: MemberRole.owner, "
                                      "createdAt: 2024-05-01 08:15:00.000)"));
             EXPECT_EQ((ChangeValue{.oldValue = std::nullopt, .newValue = QStringLiteral("x")}).toString(),
                       QStringLiteral("ChangeValue(oldValue: null, newValue: x)"));
             EXPECT_EQ(withTags({red}).toString().count(QStringLiteral("tags: [Label(id: t1")), 1);
             EXPECT_TRUE(item.copyWith({.createdAt = DateTime::fromUtcParts(2024, 5, 1, 6, 15, 0, 5)})
                             .toString()
                             .contains(QStringLiteral("createdAt: 2024-05-01 06:15:00.000005Z")));
         }},
        {"a session's text form never shows its token; its JSON carries it",
         [&] {
             const Session session{.id = QStringLiteral("s1"), .expiresAt = DateTime::fromUtcParts(2024, 6, 1),
                                   .token = QStringLiteral("secret-token"), .userId = QStringLiteral("u1"),
                                   .activeOrganizationId = std::nullopt, .ipAddress = std::nullopt,
                                   .userAgent = std::nullopt, .createdAt = DateTime::fromUtcParts(2024, 5, 1),
                                   .updatedAt = DateTime::fromUtcParts(2024, 5, 1)};
             EXPECT_FALSE(session.toString().contains(QStringLiteral("secret")));
             EXPECT_TRUE(session.toString().contains(QStringLiteral("token: ***")));
             EXPECT_EQ(session.toJson()["token"], "secret-token");
             // The token takes part in equality although the text form hides it, so two sessions
             // can print alike and still be unequal.
             EXPECT_NE(session, session.copyWith({.token = QString()}));
         }},
        {"enumerations go by value name and index both ways",
         [&] {
             // delete is a C++ keyword, hence the trailing underscore on the enumerator; the value
             // name leaves it off in both directions.
             EXPECT_EQ(enumName(ChangelogModificationType::delete_), QStringLiteral("delete"));
             EXPECT_EQ(enumFromName<ChangelogModificationType>(u"delete"), ChangelogModificationType::delete_);
             // Names match with case, so the capital L finds nothing and the result is none, not
             // an exception.
             EXPECT_EQ(enumFromName<LabelType>(u"Location"), std::nullopt);
             EXPECT_EQ(enumText(LabelType::location), QStringLiteral("LabelType.location"));
             EXPECT_EQ(enumIndex(MemberRole::member), 2);
             EXPECT_EQ(enumFromIndex<InvitationStatus>(3), InvitationStatus::expired);
             // Indexes start at 0, so with expired at 3 the index 4 lies past the last status and
             // gives none.
             EXPECT_EQ(enumFromIndex<InvitationStatus>(4), std::nullopt);
             for (const VerificationFilterPreset preset : enumValues<VerificationFilterPreset>())
                 EXPECT_EQ(enumFromName<VerificationFilterPreset>(enumName(preset)), preset);
         }},
    };

    for (const Convention &convention : conventions) {
        // The checks use EXPECT, so a failure lets the rest of the table run; the trace is scoped
        // to one pass and adds the rule's name to failures inside it.
        SCOPED_TRACE(convention.rule);
        convention.check();
    }
}
