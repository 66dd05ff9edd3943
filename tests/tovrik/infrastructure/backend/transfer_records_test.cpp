/*
 * Checks the transfer records by themselves, with no client or server involved. JSON text is
 * parsed, read by a record's fromJson and then written back, compared, hashed or turned into
 * display text. The first two tests are tables run by a loop, so a new rule usually needs only a
 * new row. Expected texts are exact, so a change to key order, time format or error wording shows
 * up here.
 */
#include "tovrik/infrastructure/backend/records/account_records.h"
#include "tovrik/infrastructure/backend/records/data_records.h"
#include "tovrik/infrastructure/backend/records/organization_records.h"

#include <QHash>
#include <gtest/gtest.h>

#include <functional>

using namespace tovrik;
using foundation::OrderedJson;

namespace {

OrderedJson parse(const char *text)
{
    return OrderedJson::parse(text);
}

// Reads the JSON text as R and writes it back.
template <typename R>
std::string roundTrip(const char *text)
{
    // The result is compared as text, which makes key order, left-out keys and the spelling of
    // numbers count, not only the values.
    return R::fromJson(parse(text)).toJson().dump();
}

} // namespace

TEST(TransferRecords, RoundTripsKeepKeyOrderTimesAndTheRulesOfEachField)
{
    // Keys are written in the record's own order, whatever order they came in: a sign-up body read
    // as password, email, name is written as name, email, password. Values held as plain JSON,
    // such as the invitation, keep the order they arrived with.
    const struct {
        const char *name;
        // Holds one instantiation of roundTrip, so that rows for different record types fit in one
        // table.
        std::function<std::string(const char *)> trip;
        // Times are written in UTC with at least milliseconds: "03:04:05Z" becomes
        // "03:04:05.000Z", "10:00:00+02:00" becomes "08:00:00.000Z", and ".123456Z" keeps all six
        // digits.
        const char *in;
        // An optional field that is null or missing is left out of the output, as with image.
        // Flags with a default are written even when the input lacks them or has null:
        // emailVerified, isDefault and doesVerification come out as false. A field held as a
        // double turns 3 into 3.0.
        const char *out;
    } cases[] = {
        {"user with microseconds and Z", roundTrip<UserDto>,
         R"({"id":"u1","name":"Ann","email":"a@b.cz","emailVerified":true,"image":"i.png","createdAt":"2026-01-02T03:04:05.123456Z","updatedAt":"2026-01-02T03:04:05.120Z"})",
         R"({"id":"u1","name":"Ann","email":"a@b.cz","emailVerified":true,"image":"i.png","createdAt":"2026-01-02T03:04:05.123456Z","updatedAt":"2026-01-02T03:04:05.120Z"})"},
        {"user: emailVerified missing, optional nulls", roundTrip<UserDto>,
         R"({"updatedAt":"2026-01-02T03:04:05Z","image":null,"name":"Ann","email":"a@b.cz","createdAt":"2026-01-02T03:04:05.000Z"})",
         R"({"name":"Ann","email":"a@b.cz","emailVerified":false,"createdAt":"2026-01-02T03:04:05.000Z","updatedAt":"2026-01-02T03:04:05.000Z"})"},
        {"session: activeOrganizationId null", roundTrip<SessionDto>,
         R"({"expiresAt":"2026-02-01T00:00:00.000Z","token":"t","createdAt":"2026-01-01T00:00:00.000Z","updatedAt":"2026-01-01T00:00:00.000Z","userId":"u1","activeOrganizationId":null})",
         R"({"expiresAt":"2026-02-01T00:00:00.000Z","token":"t","createdAt":"2026-01-01T00:00:00.000Z","updatedAt":"2026-01-01T00:00:00.000Z","userId":"u1"})"},
        {"crud answer: processed a double, no error or retryable", roundTrip<CrudResponseDto>,
         R"({"success":true,"processed":3})", R"({"success":true,"processed":3.0})"},
        {"organisation: isDefault null, no id, an offset read as UTC", roundTrip<OrganizationDto>,
         R"({"name":"Home","slug":"home","createdAt":"2026-01-01T10:00:00+02:00","isDefault":null})",
         R"({"name":"Home","slug":"home","createdAt":"2026-01-01T08:00:00.000Z","isDefault":false,"doesVerification":false})"},
        {"accept invitation keeps its values as decoded", roundTrip<AuthOrganizationAcceptInvitationPost_Response>,
         R"({"invitation":{"z":1,"a":[true,null]},"member":"m"})", R"({"invitation":{"z":1,"a":[true,null]},"member":"m"})"},
        {"batch: PATCH with data, DELETE without", roundTrip<DataPost_RequestBody>,
         R"({"batch":[{"op":"PATCH","table":"items","id":"i1","data":{"name":"Saw","count":2}},{"op":"DELETE","table":"labels","id":"l1"}]})",
         R"({"batch":[{"op":"PATCH","table":"items","id":"i1","data":{"name":"Saw","count":2}},{"op":"DELETE","table":"labels","id":"l1"}]})"},
        {"update with only a name", roundTrip<AuthOrganizationUpdatePost_RequestBody>,
         R"({"organizationId":"o1","data":{"name":"New"}})", R"({"data":{"name":"New"},"organizationId":"o1"})"},
        {"sign-up body", roundTrip<AuthSignUpEmailPost_RequestBody>, R"({"password":"p","email":"e","name":"n"})",
         R"({"name":"n","email":"e","password":"p"})"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.trip(c.in), c.out) << c.name;
}

TEST(TransferRecords, MissingOrMistypedRequiredKeysFailNamingRecordAndKeyNeverTheValue)
{
    // Whether a key is required depends on the record. UserDto without emailVerified reads as
    // false in the round trips above, while the sign-up answer's user is refused without it.
    const struct {
        const char *name;
        std::function<void()> read;
        // The full text is fixed: the kind of error, the record's registered name with dollar
        // signs, and the key. The offending value must stay out, as the row with the unparsable
        // date shows.
        const char *message;
    } cases[] = {
        {"sign-up user without emailVerified",
         [] { AuthSignUpEmailPost_Response_User::fromJson(parse(R"({"id":"u","email":"e","name":"n","createdAt":"2026-01-01T00:00:00Z","updatedAt":"2026-01-01T00:00:00Z"})")); },
         "type error: AuthSignUpEmailPost$Response$User.emailVerified must be present"},
        {"sign-in answer without redirect",
         [] { AuthSignInEmailPost_Response::fromJson(parse(R"({"token":"secret-token","user":{}})")); },
         "type error: AuthSignInEmailPost$Response.redirect must be present"},
        {"organisation without slug",
         [] { OrganizationDto::fromJson(parse(R"({"name":"Home","createdAt":"2026-01-01T00:00:00Z"})")); },
         "type error: OrganizationDto.slug must be present"},
        {"crud answer without processed", [] { CrudResponseDto::fromJson(parse(R"({"success":true})")); },
         "type error: CrudResponseDto.processed must be present"},
        {"a name that is a number",
         [] { UserDto::fromJson(parse(R"({"name":7,"email":"e","createdAt":"2026-01-01T00:00:00Z","updatedAt":"2026-01-01T00:00:00Z"})")); },
         "type error: UserDto.name must be a string"},
        {"a date that does not parse",
         [] { UserDto::fromJson(parse(R"({"name":"n","email":"e","createdAt":"yesterday-at-s3cr3t","updatedAt":"2026-01-01T00:00:00Z"})")); },
         "format error: UserDto.createdAt is not an ISO 8601 date-time"},
        {"a batch item's data that is not an object",
         [] { DataPost_RequestBody_Batch_Item::fromJson(parse(R"({"op":"PUT","table":"t","id":"i","data":[1]})")); },
         "type error: DataPost$RequestBody$Batch$Item.data must be a JSON object"},
        {"an unknown op", [] { DataPost_RequestBody_Batch_Item::fromJson(parse(R"({"op":"MERGE","table":"t","id":"i"})")); },
         "type error: DataPost$RequestBody$Batch$Item.op must be one of the values of its enumeration"},
    };
    for (const auto &c : cases) {
        // The handler is written out because EXPECT_THROW would check the type of the exception
        // but not its message.
        try {
            c.read();
            // ADD_FAILURE notes the failure and carries on, so the remaining rows still run; FAIL
            // would end the test here.
            ADD_FAILURE() << c.name << " was read";
        } catch (const std::exception &e) {
            // EXPECT_STREQ compares the characters, where EXPECT_EQ on two C strings would compare
            // pointers.
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
    }
}

TEST(TransferRecords, EqualRecordsHashAlikeAndTheOpHasItsTextForm)
{
    const char *text = R"({"id":"u1","name":"Ann","email":"a@b.cz","createdAt":"2026-01-02T03:04:05Z","updatedAt":"2026-01-02T03:04:05Z"})";
    const UserDto a = UserDto::fromJson(parse(text));
    const UserDto b = UserDto::fromJson(parse(text));
    EXPECT_EQ(a, b);
    // Equal records must have equal hashes, or a QHash or QSet would not find a key that is there.
    EXPECT_EQ(qHash(a), qHash(b));
    UserDto c = a;
    c.image = QStringLiteral("other.png");
    EXPECT_NE(a, c);
    // Unequal values may share a hash in general. For this pair the difference shows that image
    // takes part in the hash.
    EXPECT_NE(qHash(a), qHash(c));
    // Same fields, different record classes.
    const AuthOrganizationRemoveMemberPost_Response_Member removed{"m", "u", "o", "admin"};
    const AuthOrganizationUpdateMemberRolePost_Response_Member updated{"m", "u", "o", "admin"};
    EXPECT_EQ(removed.toJson(), updated.toJson());
    // The JSON is identical, so something besides the field values, different for each class, has
    // to enter the hash.
    EXPECT_NE(qHash(removed), qHash(updated));

    // The C++ enumerator ends in an underscore because delete is a keyword; the text form drops
    // it.
    EXPECT_EQ(toString(DataPost_RequestBody_Batch_ItemOp::delete_), QStringLiteral("DataPost$RequestBody$Batch$ItemOp.delete"));
}

TEST(TransferRecords, TextFormsAreTheJsonWithPasswordsCodesAndTokensMasked)
{
    // The fields are given by position: email, code, password. Masking belongs to toString()
    // alone, since the sign-up round trip above writes the password back unchanged through
    // toJson().
    EXPECT_EQ(AuthEmailOtpResetPasswordPost_RequestBody({"a@b.cz", "123456", "Hunter2!x"}).toString(),
              QStringLiteral(R"({"email":"a@b.cz","otp":"***","password":"***"})"));
    const auto session = AuthGetSessionGet_Response::fromJson(parse(
        R"({"session":{"expiresAt":"2026-02-01T00:00:00Z","token":"tok-123","createdAt":"2026-01-01T00:00:00Z","updatedAt":"2026-01-01T00:00:00Z","userId":"u1"},
            "user":{"name":"Ann","email":"a@b.cz","createdAt":"2026-01-01T00:00:00Z","updatedAt":"2026-01-01T00:00:00Z"}})"));
    EXPECT_FALSE(session.toString().contains(QStringLiteral("tok-123")));
    // Checked besides the absence above, which would also hold if the key were dropped. The token
    // sits inside the nested session, so masking has to reach inner records too.
    EXPECT_TRUE(session.toString().contains(QStringLiteral(R"("token":"***")")));
    // A missing token is left out and not shown as masked.
    EXPECT_EQ(AuthTokenGet_Response{std::nullopt}.toString(), QStringLiteral("{}"));
}
