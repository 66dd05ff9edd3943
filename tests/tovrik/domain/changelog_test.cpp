/*
 * Checks the value behaviour of change log records: equality, hashing, copying, and their JSON and
 * text forms. Change data goes through `encodeChangeData` and back through `decodeChangeData`,
 * which answers with the data on the right or a text on the left. The recurring theme is order: it
 * is kept when data is stored but ignored when records are compared, whereas lists of tags compare
 * in order. The last test covers date filter presets, which are equal only within the same
 * variant.
 */
#include "domain_test_support.h"

#include "tovrik/domain/changelog/changelog.h"
#include "tovrik/domain/changelog/changelog_with_related_data.h"
#include "tovrik/domain/filters/date_filter_preset.h"

using namespace tovrik;
using namespace domain_test;

namespace {

// All fields but `data` are fixed, so two entries can differ only in the change data passed in.
Changelog entry(ChangeData data)
{
    return Changelog{.id = QStringLiteral("c1"), .data = std::move(data), .elementType = ChangelogElementType::item,
                     .elementId = QStringLiteral("i1"), .type = ChangelogType::data,
                     .modificationType = ChangelogModificationType::update, .userId = QStringLiteral("u1"),
                     .userName = std::nullopt, .organizationId = QString(),
                     .createdAt = DateTime::fromUtcParts(2024, 5, 1), .updatedAt = DateTime::fromUtcParts(2024, 5, 1)};
}

// The quotes and the "ý" are there to test escaping: in stored JSON the quotes get a backslash and
// the letter stays as it is.
const ChangeValue renamed{.oldValue = QStringLiteral("Old \"box\""), .newValue = QStringLiteral("Nový")};
// A value with no old side, which is stored as an explicit null.
const ChangeValue created{.oldValue = std::nullopt, .newValue = QStringLiteral("3")};

} // namespace

TEST(ChangelogTest, ChangeDataStoresCompactJsonAndReadsBackEqual)
{
    const ChangeData data{{QStringLiteral("name"), renamed}, {QStringLiteral("count"), created}};
    // The text is compared exactly, so it pins the compact form without spaces and the members in
    // insertion order, "name" before "count".
    const QString stored = encodeChangeData(data);
    EXPECT_EQ(stored, QStringLiteral(R"({"name":{"oldValue":"Old \"box\"","newValue":"Nový"},)"
                                     R"("count":{"oldValue":null,"newValue":"3"}})"));
    const auto read = decodeChangeData(stored);
    // The left side is read only when the assertion fails, as the streamed message is not
    // evaluated otherwise.
    ASSERT_TRUE(read.isRight()) << read.left().toStdString();
    EXPECT_EQ(read.right(), data);
    EXPECT_EQ(read.right().keys(), (QStringList{QStringLiteral("name"), QStringLiteral("count")}));
    // A stored null reads back as no value, not as an empty string.
    EXPECT_EQ(read.right().value(QStringLiteral("count")).oldValue, std::nullopt);

    EXPECT_EQ(encodeChangeData({}), QStringLiteral("{}"));
    ASSERT_TRUE(decodeChangeData(QStringLiteral("{}")).isRight());
    EXPECT_TRUE(decodeChangeData(QStringLiteral("{}")).right().isEmpty());
}

// Equal values need equal hashes to work as keys, so the hash must ignore member order just as
// equality does. Comparing stored texts is therefore no substitute for comparing the data.
TEST(ChangelogTest, SameMembersInAnotherOrderAreEqualButStoreDifferently)
{
    const ChangeData nameFirst{{QStringLiteral("name"), renamed}, {QStringLiteral("count"), created}};
    const ChangeData countFirst{{QStringLiteral("count"), created}, {QStringLiteral("name"), renamed}};
    EXPECT_EQ(entry(nameFirst), entry(countFirst));
    EXPECT_EQ(qHash(entry(nameFirst)), qHash(entry(countFirst)));
    EXPECT_NE(encodeChangeData(nameFirst), encodeChangeData(countFirst));
}

TEST(ChangelogTest, ReadingRejectsWhatIsNotAChangeValue)
{
    // In turn: a number as new value, a boolean as old value, a string in place of the object, an
    // array at the top, JSON that breaks off, and empty text.
    for (const char *text : {R"({"name":{"oldValue":"a","newValue":3}})", R"({"name":{"oldValue":true}})",
                             R"({"name":"text"})", R"([1,2])", R"({"name":)", ""}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(decodeChangeData(QString::fromUtf8(text)).isLeft());
    }
    // Missing members read as none; unknown members are ignored.
    const auto lenient = ChangeValue::fromJson(Json::parse(R"({"newValue":"x","extra":1})"));
    ASSERT_TRUE(lenient.isRight());
    EXPECT_EQ(lenient.right(), (ChangeValue{.oldValue = std::nullopt, .newValue = QStringLiteral("x")}));
}

TEST(ChangelogTest, CopyJsonAndTextForms)
{
    const Changelog original = entry({{QStringLiteral("name"), renamed}});
    // Fields not named in the argument keep their value, so `userId` survives here.
    const Changelog moved = original.copyWith({.data = ChangeData{}, .updatedAt = DateTime::fromUtcParts(2024, 5, 2)});
    EXPECT_TRUE(moved.data.isEmpty());
    EXPECT_EQ(moved.userId, original.userId);
    // Passing `std::nullopt` explicitly clears the field, which is different from leaving it out.
    EXPECT_EQ(original.copyWith({.userId = std::nullopt}).userId, std::nullopt);

    const Json json = original.toJson();
    // Pins the member order as well as the forms: a missing `userName` is null, an empty
    // `organizationId` stays "", and times are UTC with milliseconds and a "Z".
    EXPECT_EQ(json.dump(), R"({"id":"c1","data":{"name":{"oldValue":"Old \"box\"","newValue":"Nový"}},)"
                           R"("elementType":"item","elementId":"i1","type":"data","modificationType":"update",)"
                           R"("userId":"u1","userName":null,"organizationId":"","createdAt":"2024-05-01T00:00:00.000Z",)"
                           R"("updatedAt":"2024-05-01T00:00:00.000Z"})");
    // In the text form, unlike in JSON, the quotes are not escaped.
    EXPECT_TRUE(original.toString().startsWith(
        QStringLiteral("Changelog(id: c1, data: {name: ChangeValue(oldValue: Old \"box\", newValue: Nový)}, "
                       "elementType: ChangelogElementType.item")));
    // `delete` is a C++ keyword, so the enumerator carries an underscore that its name must not
    // show.
    EXPECT_EQ(enumName(ChangelogModificationType::delete_), QStringLiteral("delete"));
}

TEST(ChangelogTest, RelatedDataComparesTagListsInOrder)
{
    const Label a = sampleLabel(QStringLiteral("a"), QStringLiteral("A"));
    const Label b = sampleLabel(QStringLiteral("b"), QStringLiteral("B"));
    const auto related = [&](std::optional<QList<Label>> oldTags) {
        return ChangelogWithRelatedData{.changelog = entry({}), .oldTags = std::move(oldTags)};
    };
    EXPECT_EQ(related(QList<Label>{a, b}), related(QList<Label>{a, b}));
    EXPECT_NE(related(QList<Label>{a, b}), related(QList<Label>{b, a}));
    // No tag list and an empty one are different states and must not compare equal.
    EXPECT_NE(related(std::nullopt), related(QList<Label>{}));
    EXPECT_TRUE(related(std::nullopt).toString().startsWith(QStringLiteral("ChangelogWithRelatedData(changelog: Changelog(")));
}

TEST(DateFilterPresetTest, EqualOnlyWithinOneVariant)
{
    const DateFilterPreset changelogToday = ChangelogDatePreset{ChangelogDateFilterPreset::today};
    EXPECT_EQ(changelogToday, DateFilterPreset(ChangelogDatePreset{ChangelogDateFilterPreset::today}));
    EXPECT_NE(changelogToday, DateFilterPreset(ChangelogDatePreset{ChangelogDateFilterPreset::thisWeek}));
    // Same value name, other variant.
    EXPECT_NE(changelogToday, DateFilterPreset(CreatedPreset{CreatedFilterPreset::today}));
    EXPECT_NE(DateFilterPreset(CreatedPreset{CreatedFilterPreset::today}),
              DateFilterPreset(LastModifiedPreset{LastModifiedFilterPreset::today}));
    // Built separately, yet equal, so the hashes must match too.
    EXPECT_EQ(valueHash(changelogToday), valueHash(DateFilterPreset(ChangelogDatePreset{ChangelogDateFilterPreset::today})));
    EXPECT_EQ(ChangelogDatePreset{ChangelogDateFilterPreset::last6Months}.toString(),
              QStringLiteral("ChangelogDatePreset(preset: ChangelogDateFilterPreset.last6Months)"));
}
