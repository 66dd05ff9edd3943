/*
 * Drives the JSON helpers from both ends: values go in and exact text is compared, or text goes in
 * and the members are read back. Helpers that can fail return a two-sided result, with the message
 * on the left and the value on the right, so the tests check the side before they look at its
 * content.
 */
#include "foundation/ordered_json.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace foundation;

TEST(OrderedJsonTest, WritesMembersInInsertionOrderCompactly)
{
    OrderedJson json;
    json["zeta"] = 1;
    json["alpha"] = QStringLiteral("Kuchyňský \"nůž\"\n\x01/");
    // The last argument counts microseconds: 123'000 prints as .123, followed by Z for UTC. The
    // local time below has 5, so it prints six digits, .000005, and carries no zone suffix.
    json["createdAt"] = DateTime::fromUtcParts(2024, 1, 2, 3, 4, 5, 123'000);
    json["expirationDate"] = std::optional<DateTime>(DateTime::fromLocalParts(2024, 6, 1, 10, 0, 0, 5));
    // An empty optional is still written, as null; the member is not left out.
    json["description"] = std::optional<QString>();
    json["tags"] = OrderedJson::array({QStringLiteral("b"), QStringLiteral("a")});

    const QString expected = QStringLiteral(
        R"({"zeta":1,"alpha":"Kuchyňský \"nůž\"\n\u0001/","createdAt":"2024-01-02T03:04:05.123Z",)"
        R"("expirationDate":"2024-06-01T10:00:00.000005","description":null,"tags":["b","a"]})");
    EXPECT_EQ(toCompactString(json), expected);
    EXPECT_EQ(toCompactUtf8(json), expected.toUtf8());
    EXPECT_EQ(toCompactString(OrderedJson::object()), "{}");
}

TEST(OrderedJsonTest, ParsingKeepsMemberOrderAndText)
{
    const auto parsed = parseJson(R"({"name":{"oldValue":"Mléko","newValue":null},"count":{"oldValue":"1"}})");
    // The streamed text is evaluated only when the assertion fails, so left() is not called on a
    // successful result.
    ASSERT_TRUE(parsed.isRight()) << parsed.left().toStdString();
    EXPECT_EQ(toCompactString(parsed.right()),
              QStringLiteral(R"({"name":{"oldValue":"Mléko","newValue":null},"count":{"oldValue":"1"}})"));
    EXPECT_EQ(jsonToQString(parsed.right()["name"]["oldValue"]), QStringLiteral("Mléko"));
    EXPECT_EQ(jsonToQString(parsed.right()["name"]["newValue"]), std::nullopt);

    const auto broken = parseJson("{\"a\":");
    ASSERT_TRUE(broken.isLeft());
    EXPECT_FALSE(broken.left().isEmpty());
    EXPECT_TRUE(parseJson("\"\xff\"").isLeft()); // not UTF-8
}

TEST(OrderedJsonTest, ReadsOptionalStringMembers)
{
    const OrderedJson object = OrderedJson::parse(R"({"text":"a","none":null,"number":5})");
    EXPECT_EQ(readOptionalString(object, "text").right(), QStringLiteral("a"));
    EXPECT_EQ(readOptionalString(object, "none").right(), std::nullopt);
    // A missing member reads the same as an explicit null. A value of another type is an error
    // that names the member and the type found.
    EXPECT_EQ(readOptionalString(object, "missing").right(), std::nullopt);
    const auto wrong = readOptionalString(object, "number");
    ASSERT_TRUE(wrong.isLeft());
    EXPECT_EQ(wrong.left(), "Expected a string or null for \"number\", got number");
    EXPECT_TRUE(readOptionalString(OrderedJson::array(), "text").isLeft());
}
