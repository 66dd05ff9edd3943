/*
 * Covers the path from a user's draft to a stored item or label, and the text helpers around it. A
 * draft lists its validation errors in a fixed order, and converting it either builds a complete
 * record or throws a StateError. A fake clock supplies the current time, so date checks and
 * timestamps can be compared exactly. The remaining tests are tables for identifiers, clipping,
 * joining, number checks, organisation names and colour texts.
 */
#include "domain_test_support.h"

#include "tovrik/domain/drafts/item_draft.h"
#include "tovrik/domain/drafts/label_draft.h"
#include "tovrik/domain/errors/state_error.h"
#include "tovrik/domain/text/color_extension.h"
#include "tovrik/domain/text/organization_validators.h"
#include "tovrik/domain/text/string_extension.h"
#include "tovrik/domain/text/text_validators.h"

#include "foundation/fake_clock.h"

#include <QRegularExpression>

#include <string>
#include <vector>

using namespace tovrik;
using namespace domain_test;
using foundation::FakeClock;

namespace {

// The kinds of a list of errors, by their (mangled) type names.
std::vector<std::string> kinds(const ValidationErrors &errors)
{
    std::vector<std::string> result;
    // Applied to the dereferenced pointer, typeid gives the class of the actual error and not that
    // of the base. The order of the list is kept, so comparing two results also compares the order
    // of the errors.
    for (const ValidationErrorPtr &error : errors)
        result.emplace_back(typeid(*error).name());
    return result;
}

// The type arguments become names in the order they are written, which lets a table row state the
// kinds and their order together.
template <typename... Kinds>
std::vector<std::string> expected()
{
    return {typeid(Kinds).name()...};
}

// The third group must start with 4, the version, and the fourth with 8, 9, a or b, the variant.
// Only lower-case digits match.
const QRegularExpression uuidV4(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));

} // namespace

TEST(ItemDraftTest, ValidationTable)
{
    // The clock stands in the middle of the afternoon, so a time earlier today and a time
    // yesterday are both in the past and only the calendar day separates them.
    const FakeClock clock(local(2024, 6, 12, 15, 0));
    // Exactly the longest name allowed; one more unit makes it too long.
    const QString hundred(100, u'x');
    struct Case {
        const char *what;
        ItemDraft draft;
        std::vector<std::string> errors;
    };
    // Names are trimmed first and must then have 3 to 100 UTF-16 units: the emoji takes two, so
    // with one letter it reaches 3 and passes. A blank name is reported as required only, not also
    // as too short. The row with the UTC instant needs a test zone at least 90 minutes ahead of
    // UTC, where 22:30 on the 11th is already the 12th. A count of 0 is valid, and errors come in
    // the order name, date, count.
    const std::vector<Case> cases = {
        {"empty draft", ItemDraft{}, expected<ItemNameRequired>()},
        {"blanks only: required, no length error", {.name = QStringLiteral("     ")}, expected<ItemNameRequired>()},
        {"trimmed to two units", {.name = QStringLiteral("  ab  ")}, expected<ItemNameTooShort>()},
        {"three units pass", {.name = QStringLiteral("abc")}, {}},
        {"100 units after trimming pass", {.name = u' ' + hundred + u' '}, {}},
        {"101 units", {.name = hundred + u'y'}, expected<ItemNameTooLong>()},
        // "Kůň" is three units; a character outside the BMP is two units.
        {"lengths count UTF-16 units", {.name = QStringLiteral("Kůň")}, {}},
        {"an emoji counts two units: emoji and a letter pass", {.name = QString::fromUtf8("\xF0\x9F\x93\xA6") + u'a'}, {}},
        {"a lone emoji is too short", {.name = QString::fromUtf8("\xF0\x9F\x93\xA6")}, expected<ItemNameTooShort>()},
        {"one character of one unit", {.name = QStringLiteral("é")}, expected<ItemNameTooShort>()},
        // Compared by calendar day: today is not past, whatever the hour.
        {"expiration earlier today", {.name = QStringLiteral("Milk"), .expirationDate = local(2024, 6, 12, 0, 0)}, {}},
        {"expiration yesterday, last microsecond", {.name = QStringLiteral("Milk"), .expirationDate = local(2024, 6, 11, 23, 59, 59, 999999)},
         expected<ItemExpirationDateInvalid>()},
        {"expiration today as a UTC instant", {.name = QStringLiteral("Milk"), .expirationDate = foundation::DateTime::fromUtcParts(2024, 6, 11, 22, 30)}, {}},
        {"expiration now", {.name = QStringLiteral("Milk"), .expirationDate = local(2024, 6, 12, 15, 0)}, {}},
        {"expiration in a minute", {.name = QStringLiteral("Milk"), .expirationDate = local(2024, 6, 12, 15, 1)}, {}},
        {"count 0 passes", {.name = QStringLiteral("Milk"), .count = 0}, {}},
        {"count -1", {.name = QStringLiteral("Milk"), .count = -1}, expected<ItemCountInvalid>()},
        {"all three, in order", {.name = QString(), .expirationDate = local(2024, 6, 1), .count = -1},
         expected<ItemNameRequired, ItemExpirationDateInvalid, ItemCountInvalid>()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ValidationErrors errors = c.draft.validationErrors(clock);
        EXPECT_EQ(kinds(errors), c.errors);
        // The short answer must agree with the full list: valid exactly when no error is reported.
        EXPECT_EQ(c.draft.isValid(clock), c.errors.empty());
        // A name error comes first whenever there is one, so looking at the front of the list is
        // enough.
        const bool nameKind = !errors.isEmpty()
            && (isValidationError<ItemNameRequired>(errors.front()) || isValidationError<ItemNameTooShort>(errors.front())
                || isValidationError<ItemNameTooLong>(errors.front()));
        // An assertion and not an expectation, because the check below dereferences the name error
        // and must not run when it is null.
        ASSERT_EQ(c.draft.nameError() != nullptr, nameKind);
        if (nameKind) {
            EXPECT_EQ(typeid(*c.draft.nameError()), typeid(*errors.front()));
        }
    }
    // The errors carry the limit that was broken, so a message can quote it without repeating the
    // number.
    EXPECT_EQ(std::dynamic_pointer_cast<const ItemNameTooShort>(ItemDraft{.name = QStringLiteral("ab")}.nameError())->minLength(), 3);
    EXPECT_EQ(std::dynamic_pointer_cast<const ItemNameTooLong>(ItemDraft{.name = hundred + u'y'}.nameError())->maxLength(), 100);
}

TEST(ItemDraftTest, ToItemBuildsANewItemAndRefusesAnInvalidDraft)
{
    const FakeClock clock(local(2024, 6, 12, 15, 0));
    // The draft has no id, so the conversion generates one.
    const Item fresh = ItemDraft{.name = QStringLiteral("Lamp")}.toItem(clock);
    EXPECT_TRUE(uuidV4.match(fresh.id).hasMatch()) << fresh.id.toStdString();
    // What the draft leaves out becomes an empty string here, not an absent value. The comparison
    // accepts a null QString as well as an empty one, since Qt treats them as equal.
    EXPECT_EQ(fresh.itemId, QString());
    EXPECT_EQ(fresh.organizationId, QString());
    EXPECT_EQ(fresh.createdAt, local(2024, 6, 12, 15, 0));
    EXPECT_EQ(fresh.updatedAt, fresh.createdAt);
    EXPECT_EQ(fresh.count, 1);
    EXPECT_EQ(fresh.lastCheckinDatetime, std::nullopt);
    EXPECT_EQ(fresh.lastPrintedAt, std::nullopt);
    EXPECT_EQ(fresh.lastPrintedCount, std::nullopt);
    EXPECT_EQ(fresh.lastModifiedByUserId, std::nullopt);

    // These three fields are set because a draft does not carry them; the round trip below must
    // lose them.
    const Item original = sampleItem().copyWith({.lastCheckinDatetime = local(2024, 6, 1), .lastPrintedCount = 3,
                                                 .organizationId = QStringLiteral("org")});
    const Item again = ItemDraft::fromItem(original).toItem(clock);
    // Everything else has to survive the round trip, including the id. The creation time is
    // replaced as well, so a caller that edits an existing item must restore the original time and
    // organisation itself.
    EXPECT_EQ(again, original.copyWith({.lastCheckinDatetime = std::nullopt, .lastPrintedCount = std::nullopt,
                                        .organizationId = QString(), .createdAt = clock.now(), .updatedAt = clock.now()}));

    try {
        ItemDraft{.name = QStringLiteral("ab")}.toItem(clock);
        // Reached only if nothing was thrown; without it, a conversion that accepts the draft
        // would pass unnoticed.
        FAIL() << "an invalid draft was converted";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Cannot convert invalid draft to Item"));
    }
}

TEST(ItemDraftTest, EmptyDraftDefaultsAndJson)
{
    // An untouched draft already counts one piece, which is why the empty draft in the table above
    // fails on its name only.
    const ItemDraft draft;
    EXPECT_EQ(draft.count, 1);
    EXPECT_EQ(draft.instancesType, ItemInstancesType::independent);
    // Absent fields are written as null and not left out. The dump is compared as text, so the
    // order of the keys is fixed too, and the local date carries no zone suffix.
    const Json json = ItemDraft{.expirationDate = local(2024, 7, 1)}.toJson();
    EXPECT_EQ(json.dump(), R"({"id":null,"name":null,"description":null,"expirationDate":"2024-07-01T00:00:00.000",)"
                           R"("locationId":null,"typeId":null,"itemId":null,"count":1,"instancesType":"independent"})");
}

TEST(LabelDraftTest, ValidationTable)
{
    struct Case {
        const char *what;
        LabelDraft draft;
        std::vector<std::string> errors;
        // Empty when no name error is expected; otherwise the label type that the error must
        // report.
        std::optional<LabelType> nameErrorType;
    };
    // A valid name, so that the colour rows can fail on their colour alone.
    const QString name = QStringLiteral("Kitchen");
    // A colour is a # and exactly eight hexadecimal digits in either case. An absent colour is no
    // error, but an empty one is. The row with the line break matters because a $ in a regular
    // expression can also match just before a final line break. The colour stands before the name
    // in each row because designated initialisers must follow the declaration order.
    const std::vector<Case> cases = {
        {"empty draft: name required for a tag, no colour error", LabelDraft{}, expected<LabelNameRequired>(), LabelType::tag},
        {"blank location name", {.type = LabelType::location, .name = QStringLiteral("   ")}, expected<LabelNameRequired>(), LabelType::location},
        {"mixed-case eight digits", {.iconBackgroundColor = QStringLiteral("#FF00aa11"), .name = name}, {}, {}},
        {"six digits", {.iconBackgroundColor = QStringLiteral("#FF00AA"), .name = name}, expected<LabelColorInvalid>(), {}},
        {"no #", {.iconBackgroundColor = QStringLiteral("FF00AA11"), .name = name}, expected<LabelColorInvalid>(), {}},
        {"trailing blank", {.iconBackgroundColor = QStringLiteral("#FF00AA11 "), .name = name}, expected<LabelColorInvalid>(), {}},
        {"trailing line break", {.iconBackgroundColor = QStringLiteral("#FF00AA11\n"), .name = name}, expected<LabelColorInvalid>(), {}},
        {"not hexadecimal", {.iconBackgroundColor = QStringLiteral("#GG00AA11"), .name = name}, expected<LabelColorInvalid>(), {}},
        {"empty colour", {.iconBackgroundColor = QString(), .name = name}, expected<LabelColorInvalid>(), {}},
        {"both, name first", {.type = LabelType::type, .iconBackgroundColor = QStringLiteral("red"), .name = QStringLiteral(" ")},
         expected<LabelNameRequired, LabelColorInvalid>(), LabelType::type},
        {"no length limit", {.name = QString(500, u'n')}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(kinds(c.draft.validationErrors()), c.errors);
        EXPECT_EQ(c.draft.isValid(), c.errors.empty());
        // The cast gives null both for no error and for an error of another kind, and either way
        // the comparison below sees no label type.
        const auto nameError = std::dynamic_pointer_cast<const LabelNameRequired>(c.draft.nameError());
        EXPECT_EQ(nameError ? std::optional(nameError->labelType()) : std::nullopt, c.nameErrorType);
    }
}

TEST(LabelDraftTest, ToLabelBuildsAValidCompleteDraftOnly)
{
    const FakeClock clock(local(2024, 6, 12, 15, 0));
    const Label parent = sampleLabel(QStringLiteral("p"), QStringLiteral("House"), LabelType::location);
    // The label has a parent and an organisation, so the round trip shows that the parent is kept
    // and the organisation is cleared.
    const Label child = sampleLabel(QStringLiteral("c"), QStringLiteral("Garage"), LabelType::location, parent.id)
                            .copyWith({.organizationId = QStringLiteral("org")});
    const Label again = LabelDraft::fromLabel(child).toLabel(clock);
    // As with items, both timestamps are set to now, even for a label that existed before.
    EXPECT_EQ(again, child.copyWith({.organizationId = QString(), .createdAt = clock.now(), .updatedAt = clock.now()}));

    // Passing std::nullopt clears the id, whereas a field left out of copyWith keeps its value.
    // The old id "c" would not match the pattern, so a match proves that a new one was generated.
    const Label fresh = LabelDraft::fromLabel(child).copyWith({.id = std::nullopt}).toLabel(clock);
    EXPECT_TRUE(uuidV4.match(fresh.id).hasMatch());
    EXPECT_EQ(fresh.createdAt, fresh.updatedAt);

    // Returns the message of the failure, or a fixed text if the conversion succeeds, so an
    // unexpected success shows up as an ordinary mismatch.
    const auto failure = [&](const LabelDraft &draft) {
        try {
            draft.toLabel(clock);
        } catch (const StateError &error) {
            return error.message();
        }
        return QStringLiteral("no failure");
    };
    // Validity is checked before completeness: with no name the draft is invalid, while "Shelf"
    // alone passes validation but lacks fields a label needs. One missing field, such as the icon
    // code below, is enough to make it incomplete.
    EXPECT_EQ(failure(LabelDraft{}), QStringLiteral("Cannot convert invalid draft to Label"));
    EXPECT_EQ(failure(LabelDraft{.name = QStringLiteral("Shelf")}), QStringLiteral("Cannot convert incomplete draft to Label"));
    EXPECT_EQ(failure(LabelDraft::fromLabel(child).copyWith({.iconCode = std::nullopt})),
              QStringLiteral("Cannot convert incomplete draft to Label"));
}

TEST(TextOperationsTest, IdentificationFormat)
{
    // Letters are lowered and stripped of accents, each run of other characters becomes one "-",
    // and dashes at the ends are dropped: " Žlutý  Kůň! " gives "zluty-kun". Letters such as ł, đ,
    // ø, æ and ß have no Unicode decomposition, so removing accents alone would not turn them into
    // plain ones. Input without any usable character gives an empty string, which callers must
    // expect.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("Žlutý Kůň!"), QStringLiteral("zluty-kun")},
        {QStringLiteral(" Žlutý  Kůň! "), QStringLiteral("zluty-kun")},
        {QStringLiteral("A--B__c"), QStringLiteral("a-b-c")},
        {QStringLiteral("Café 2"), QStringLiteral("cafe-2")},
        {QStringLiteral("Cafe\u0301"), QStringLiteral("cafe")},  // a combining accent
        {QStringLiteral("Æsop Œuvre Straße"), QStringLiteral("aesop-oeuvre-strasse")},
        {QStringLiteral("ﬁle Ⓐⓑ Ｆｕｌｌ"), QStringLiteral("file-ab-full")},
        {QStringLiteral("Łódź đ ø"), QStringLiteral("lodz-d-o")},
        {QStringLiteral("Шкаф 3"), QStringLiteral("3")},  // other scripts stay and become "-"
        {QStringLiteral("!!!"), QString()},
        {QStringLiteral("   "), QString()},
    };
    for (const auto &[input, output] : cases)
        EXPECT_EQ(StringExtension::toIdentificationFormat(input), output) << input.toStdString();
}

TEST(TextOperationsTest, ClippingJoiningAndCapitalising)
{
    // The three dots count towards the limit: 10 leaves 7 units, "Hello  ", whose trailing blanks
    // are removed before the dots are added. The result can therefore be shorter than the limit.
    EXPECT_EQ(StringExtension::clipToMaxNCharacters(QStringLiteral("Hello  there"), 10), QStringLiteral("Hello..."));
    EXPECT_EQ(StringExtension::clipToMaxNCharacters(QStringLiteral("short"), 10), QStringLiteral("short"));
    // A text exactly at the limit is not clipped.
    EXPECT_EQ(StringExtension::clipToMaxNCharacters(QString(10, u'a'), 10), QString(10, u'a'));
    // Clipping from the back keeps the end of the text: the last 7 of 16 letters after three dots
    // make 10.
    EXPECT_EQ(StringExtension::clipToMaxNaCharactersFromBack(QStringLiteral("abcdefghijklmnop"), 10), QStringLiteral("...jklmnop"));
    EXPECT_EQ(StringExtension::clipToMaxNaCharactersFromBack(QStringLiteral("abc"), 10), QStringLiteral("abc"));

    // Builds n one-letter names starting at a; n must not exceed 26 if they are to stay letters.
    const auto names = [](int n) {
        QStringList list;
        for (int i = 0; i < n; ++i)
            list.append(QString(QChar(u'a' + i)));
        return list;
    };
    EXPECT_EQ(StringListExtension::joinWithMore({}), QString());
    EXPECT_EQ(StringListExtension::joinWithMore(names(4)), QStringLiteral("a, b, c, d"));
    // At most four names are shown and the rest are counted: five names give +1, and seven give
    // +3.
    EXPECT_EQ(StringListExtension::joinWithMore(names(5)), QStringLiteral("a, b, c, d +1"));
    EXPECT_EQ(StringListExtension::joinWithMore(names(7)), QStringLiteral("a, b, c, d +3"));

    // The rest of the word is lowered, not just the first letter raised.
    EXPECT_EQ(StringExtension::capitalize(QStringLiteral("hELLO")), QStringLiteral("Hello"));
    EXPECT_EQ(StringExtension::capitalize(QString()), QString());
    // Every word is treated this way, and the double blank between them is kept.
    EXPECT_EQ(StringExtension::capitalizeAll(QStringLiteral("hello  wORLD")), QStringLiteral("Hello  World"));
}

TEST(TextOperationsTest, ValidatorsTable)
{
    // Empty text passes, so a field may be left blank, but a single blank does not. The bound is
    // not zero: 0.99 fails and 1 passes. Blanks around a number are ignored and the decimal sign
    // is a point, never a comma. 1e400 has the right form but is too large for a double, so it
    // fails as not finite.
    const std::vector<std::pair<QString, bool>> positiveNumbers = {
        {QString(), true},          {QStringLiteral("1"), true},       {QStringLiteral("0.99"), false},
        {QStringLiteral("1e3"), true}, {QStringLiteral(" 2 "), true},  {QStringLiteral("+3.5"), true},
        {QStringLiteral("2."), true},  {QStringLiteral("1,5"), false}, {QStringLiteral("abc"), false},
        {QStringLiteral(" "), false},  {QStringLiteral("-4"), false},
        // Only finite decimal numbers count.
        {QStringLiteral("NaN"), false}, {QStringLiteral("nan"), false}, {QStringLiteral("Infinity"), false},
        {QStringLiteral("-infinity"), false}, {QStringLiteral("inf"), false}, {QStringLiteral("0x10"), false},
        {QStringLiteral("1e400"), false}, {QStringLiteral("1e"), false}, {QStringLiteral("."), false},
    };
    for (const auto &[text, valid] : positiveNumbers)
        EXPECT_EQ(TextValidators::isValidPositiveNumber(text), valid) << '"' << text.toStdString() << '"';
    // Blanks are trimmed and the exponent applied: 2.5 times 10 is 25.
    EXPECT_EQ(TextValidators::parseDecimalNumber(QStringLiteral(" 2.5e1 ")), 25.0);

    EXPECT_TRUE(TextValidators::isEmpty(QStringLiteral(" \t ")));
    EXPECT_FALSE(TextValidators::isEmpty(QStringLiteral(" x ")));

    // The length is measured after trimming. With its blanks this text is as long as "Home Lab"
    // below, which passes, but only four characters count.
    EXPECT_EQ(OrganizationValidators::validateName(QStringLiteral("  Home  ")), OrganizationNameError::tooShort);
    EXPECT_EQ(OrganizationValidators::validateName(QString()), OrganizationNameError::empty);
    // A name of blanks is reported as empty, not as too short.
    EXPECT_EQ(OrganizationValidators::validateName(QStringLiteral("   ")), OrganizationNameError::empty);
    EXPECT_EQ(OrganizationValidators::validateName(QStringLiteral("Home Lab")), std::nullopt);
    // Unlike the identification format, a slug keeps a dash at either end and does not strip
    // accents: "Š" turns into "-" and not into "s".
    EXPECT_EQ(OrganizationValidators::slugFromName(QStringLiteral("Storage Room!")), QStringLiteral("storage-room-"));
    EXPECT_EQ(OrganizationValidators::slugFromName(QStringLiteral("Škola 1")), QStringLiteral("-kola-1"));

    // The digits are lower case and start with the alpha byte. Leading zeros are not written, so
    // the length varies: 0x0A000001 gives seven digits and zero gives one.
    EXPECT_EQ(ColorExtension::hex(0xFF42AF8Bu), QStringLiteral("#ff42af8b"));
    EXPECT_EQ(ColorExtension::hex(0x00000000u), QStringLiteral("#0"));
    EXPECT_EQ(ColorExtension::hex(0x0A000001u), QStringLiteral("#a000001"));
}
