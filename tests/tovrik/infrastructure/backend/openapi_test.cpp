/*
 * Drives the REST client against the fixture's scripted backend and checks both ends of each
 * exchange. A test sets an answer for a method and path, awaits the client call, then looks at the
 * requests the backend received, the response handed to the caller and the log records left
 * behind. Two further groups need no scripted answers: one covers configuration, URL joining and
 * provider overrides, the other the JSON decoder by itself. The decoder finds record types through
 * generatedMapping(), which tests and client operations share, so a record must be registered
 * there before it can be decoded.
 */
#include "backend_fixture.h"

#include "tovrik/core/unimplemented_error.h"
#include "tovrik/infrastructure/backend/backend_providers.h"
#include "tovrik/infrastructure/backend/client/json_decoder.h"

using namespace testsupport;
using namespace tovrik;
using foundation::OrderedJson;

namespace {

// A record no operation registers.
struct UnregisteredDto {
    QString name;
    // The decoder's refusal is expected to carry this name, so the text checked in the decoder
    // test has to change with it.
    static constexpr const char *typeName = "UnregisteredDto";
    static constexpr auto jsonFields() { return std::make_tuple(jsonField("name", &UnregisteredDto::name)); }
    TOVRIK_TRANSFER_RECORD(UnregisteredDto)
};

// Keeps the history's order and compares the whole key. The list is empty when nothing matches, so
// callers assert its size before they use at(0).
QList<foundation::LogRecord> recordsKeyed(const foundation::LoggerPtr &logger, const QString &key)
{
    QList<foundation::LogRecord> found;
    for (const auto &record : logger->history()) {
        if (record.key == key)
            found.append(record);
    }
    return found;
}

} // namespace

TEST(BackendConfiguration, MissingKeysGiveTheLocalAddressesAndTheRestClientJoinsPathsWithOneSlash)
{
    const BackendConfig defaults;
    EXPECT_EQ(defaults.apiUrl(), QStringLiteral("http://localhost:3000"));
    EXPECT_EQ(defaults.powerSyncUrl(), QStringLiteral("http://localhost:8080"));

    QTemporaryDir appData;
    const BackendClients clients = await(createBackendClients(defaults, quietBackendLogger(), appData.path()));
    EXPECT_EQ(clients.cookieHttpClient->origin(), QStringLiteral("http://localhost:3000"));
    EXPECT_EQ(clients.openapi->urlFor(QStringLiteral("/auth/token")).toString(), QStringLiteral("http://localhost:3000/auth/token"));
    EXPECT_EQ(clients.cookieHttpClient->cookieDirectory(), appData.filePath(QStringLiteral(".cookies")));

    // One text covers the accepted spellings: a comment line, spaces round the equals sign,
    // quotes, trailing blanks, an export prefix and a comment after a value. BROKEN has no equals
    // sign and must not spoil the keys before it. The slash at the end of API_URL survives
    // parsing, so trimming it is left to urlFor.
    const EnvFile env = EnvFile::parse(QStringLiteral("# backend\nAPI_URL = \"https://api.example.org/v1/\"  \n"
                                                      "export POWERSYNC_URL=https://sync.example.org #comment\nBROKEN\n"));
    EXPECT_EQ(BackendConfig(env).apiUrl(), QStringLiteral("https://api.example.org/v1/"));
    EXPECT_EQ(BackendConfig(env).powerSyncUrl(), QStringLiteral("https://sync.example.org"));

    const struct {
        const char *base;
        const char *url;
    } joins[] = {{"http://h:1", "http://h:1/auth/token"},
                 {"http://h:1/", "http://h:1/auth/token"},
                 {"http://h:1/api", "http://h:1/api/auth/token"},
                 {"http://h:1/api//", "http://h:1/api/auth/token"}};
    for (const auto &j : joins) {
        // No HTTP client is needed here, since joining works from the base address alone.
        const Openapi client(QUrl(QString::fromLatin1(j.base)), nullptr, {});
        EXPECT_EQ(client.urlFor(QStringLiteral("/auth/token")).toString(), QString::fromLatin1(j.url)) << j.base;
    }
}

TEST(BackendConfiguration, ReadingAClientThatStartUpDidNotSupplyThrows)
{
    foundation::ProviderContainer container;
    try {
        container.read(openapiClientProvider);
        // Reached only if the read did not throw. FAIL() leaves the test function, so the handler
        // below sees nothing but a real UnimplementedError.
        FAIL();
    } catch (const UnimplementedError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Openapi client must be overridden in main() with an initialized instance"));
    }
    EXPECT_THROW(container.read(cookieHttpClientProvider), UnimplementedError);

    // Null clients are enough for this container, because only the configuration is read from it.
    foundation::ProviderContainer started(BackendClients{nullptr, nullptr}.overrides(EnvFile::parse("API_URL=http://x")));
    EXPECT_EQ(started.read(backendConfigProvider).apiUrl(), QStringLiteral("http://x"));
}

TEST_F(BackendFixture, RequestsCarryTheirRecordAsUtf8JsonAndBodilessOnesNoContentType)
{
    // An error status completes the call instead of failing it, so the await below returns
    // normally and the test can go on to the recorded request.
    backend.answer("POST", QStringLiteral("/auth/sign-up/email"), ServerAnswer::json(400, {{"code", "X"}}));
    backend.answer("POST", QStringLiteral("/auth/sign-out"), ServerAnswer::json(200, {{"success", true}}));
    await(openapi->authSignUpEmailPost({QStringLiteral("Žofie"), QStringLiteral("z@b.cz"), QStringLiteral("pw")}));
    await(openapi->authSignOutPost());

    ASSERT_EQ(backend.requests().size(), 2);
    const auto signUp = backend.requests().to(QStringLiteral("/auth/sign-up/email")).at(0);
    EXPECT_EQ(signUp.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
    // The comparison is by bytes: keys must come in the order name, email, password, without
    // spaces, and "Ž" must arrive as the two UTF-8 bytes C5 BD.
    EXPECT_EQ(signUp.body, QStringLiteral(R"({"name":"Žofie","email":"z@b.cz","password":"pw"})").toUtf8());
    const auto signOut = backend.requests().to(QStringLiteral("/auth/sign-out")).at(0);
    EXPECT_TRUE(signOut.body.isEmpty());
    // The header is looked up as an optional, which tells a header that was not sent from one sent
    // with an empty value.
    EXPECT_FALSE(signOut.header("Content-Type").has_value());
}

TEST_F(BackendFixture, AnEmptySuccessHasNoBodyAndAnErrorStatusKeepsTheRawTextAsItsError)
{
    backend.answerOnce("GET", QStringLiteral("/auth/get-session"), ServerAnswer::empty(200));
    const auto empty = await(openapi->authGetSessionGet());
    EXPECT_EQ(empty.statusCode(), 200);
    EXPECT_FALSE(empty.body.has_value());
    EXPECT_FALSE(empty.error.has_value());
    ASSERT_EQ(recordsKeyed(logger, "HTTP Response").size(), 1);
    // Only the start is compared; what follows the opening bracket is left open.
    EXPECT_TRUE(recordsKeyed(logger, "HTTP Response").at(0).message.startsWith("200 " + backend.baseUrl() + "/auth/get-session ("));

    const QByteArray error = QStringLiteral(R"({"code":"SESSION_EXPIRED","message":"Přihlaste se"})").toUtf8();
    backend.answerOnce("GET", QStringLiteral("/auth/get-session"), ServerAnswer::text(401, error, "application/json; charset=utf-8"));
    const auto refused = await(openapi->authGetSessionGet());
    EXPECT_EQ(refused.statusCode(), 401);
    EXPECT_FALSE(refused.body.has_value());
    // The error body is valid JSON, yet it is kept as undecoded text. The Czech letters show that
    // its bytes are read as UTF-8.
    EXPECT_EQ(refused.error, QString::fromUtf8(error));
    const auto errors = recordsKeyed(logger, "HTTP Error");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.at(0).level, foundation::LogLevel::error);
    EXPECT_EQ(errors.at(0).message, "401 " + backend.baseUrl() + "/auth/get-session: " + QString::fromUtf8(error));
    // Both calls count here: a request is logged whether its answer turns out to be a success or
    // an error.
    EXPECT_EQ(recordsKeyed(logger, "HTTP Request").size(), 2);
}

TEST_F(BackendFixture, AHugeErrorBodyIsLoggedOnceCutToTwoKilobytes)
{
    // The body is 12 + 3145728 + 2 = 3145742 bytes, all ASCII, so bytes and characters count the
    // same. The log keeps the first 2048 and reports the other 3143694 as a number.
    const QByteArray huge = "{\"message\":\"" + QByteArray(3 * 1024 * 1024, 'x') + "\"}";
    backend.answerOnce("GET", QStringLiteral("/auth/get-session"), ServerAnswer::text(500, huge, "application/json"));
    const auto failed = await(openapi->authGetSessionGet());
    EXPECT_EQ(failed.error->size(), huge.size()); // the caller still gets all of it
    const auto errors = recordsKeyed(logger, "HTTP Error");
    ASSERT_EQ(errors.size(), 1);
    const QString prefix = "500 " + backend.baseUrl() + "/auth/get-session: ";
    EXPECT_EQ(errors.at(0).message, prefix + QString::fromLatin1(huge.left(2048)) + QStringLiteral("… (%1 more characters)").arg(huge.size() - 2048));
    // Every record together stays small.
    EXPECT_LT(logText().size(), 8 * 1024);
}

TEST_F(BackendFixture, ASuccessOfTheWrongShapeFailsTheCallWithATypeErrorLoggedOnce)
{
    // The status is a success, but the answer has no "redirect", which the sign-in record
    // requires. The call therefore fails while decoding, after the HTTP exchange itself has gone
    // well.
    backend.answer("POST", QStringLiteral("/auth/sign-in/email"),
                   ServerAnswer::json(200, {{"token", "t"}, {"user", FakeBackend::userJson("u", "n", "e")}}));
    EXPECT_THROW(await(openapi->authSignInEmailPost({QStringLiteral("e"), QStringLiteral("p")})), JsonTypeError);
    const auto failed = recordsKeyed(logger, "exception");
    // One record means that the failure is not logged again on its way up to the caller.
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.at(0).message, "HTTP Request Failed: " + backend.baseUrl() + "/auth/sign-in/email");

    // A 2xx body that is not JSON stays text and cannot be the record either.
    backend.answer("GET", QStringLiteral("/auth/token"), ServerAnswer::text(200, "plain words"));
    EXPECT_THROW(await(openapi->authTokenGet()), JsonTypeError);
    // The reset has no record: its body is the JSON value as it is.
    backend.answer("POST", QStringLiteral("/auth/email-otp/reset-password"), ServerAnswer::json(200, {{"status", true}}));
    EXPECT_EQ(await(openapi->authEmailOtpResetPasswordPost({"e", "1", "p"})).body, (OrderedJson{{"status", true}}));
}

TEST_F(BackendFixture, EachOperationRegistersItsAnswerRecordOnce)
{
    backend.answer("GET", QStringLiteral("/auth/token"), ServerAnswer::json(200, {{"token", "t"}}));
    await(openapi->authTokenGet());
    // Taken after the first call, which has registered the record by then. The size is compared
    // with itself and not with a fixed number, because other tests add to the same mapping.
    const qsizetype size = generatedMapping().size();
    // Registered names have a dollar sign where the C++ type name has an underscore.
    EXPECT_TRUE(generatedMapping().contains(QStringLiteral("AuthTokenGet$Response")));
    EXPECT_EQ(await(openapi->authTokenGet()).body->token, QStringLiteral("t"));
    EXPECT_EQ(generatedMapping().size(), size);
}

TEST(JsonDecoder, ListsDropNullsAndAnUnregisteredRecordIsRefused)
{
    // Registered here so that the test does not depend on an operation having run earlier.
    generatedMapping().registerRecord<AuthTokenGet_Response>();
    // Three elements become two: null is dropped, while {} stays as a record whose optional token
    // is empty.
    const auto tokens = jsonDecoder().decode<QList<AuthTokenGet_Response>>(OrderedJson::parse(R"([{"token":"a"},null,{}])"));
    ASSERT_EQ(tokens.size(), 2);
    EXPECT_EQ(tokens.at(0).token, QStringLiteral("a"));
    EXPECT_FALSE(tokens.at(1).token.has_value());

    try {
        jsonDecoder().decode<UnregisteredDto>(OrderedJson{{"name", "x"}});
        FAIL();
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Could not find factory for type UnregisteredDto"));
    }
    // The record is registered this time, so the refusal comes from the JSON being an array where
    // an object is needed.
    EXPECT_THROW(jsonDecoder().decode<AuthTokenGet_Response>(OrderedJson::array()), JsonTypeError);
}
