/*
 * Checks the texts that sync failures produce, and the rules for credentials. `syncErrorMessage`
 * sorts an exception by type into a short general message, `SyncResponseException::fromResponse`
 * draws details from the body of an HTTP error, and `PowerSyncCredentials` checks its endpoint
 * when constructed and builds request addresses from it. Most checks are tables of input and exact
 * expected text, so a changed wording fails here.
 */
#include "replivo/database/lock_timeout_error.h"
#include "replivo/sync/credentials_exception.h"
#include "replivo/sync/format_exception.h"
#include "replivo/sync/http_client_exception.h"
#include "replivo/sync/invalid_argument_error.h"
#include "replivo/sync/power_sync_credentials.h"
#include "replivo/sync/power_sync_protocol_exception.h"
#include "replivo/sync/sync_error_message.h"
#include "replivo/sync/sync_response_exception.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace replivo;

TEST(SyncErrors, EachFailureHasItsMessage)
{
    struct Case {
        std::exception_ptr error;
        const char *message;
    };
    // Types are grouped under a general text, and a response is judged by its status: 401 concerns
    // authorization, 500 the service. A type outside the groups, like the last two, is shown with
    // its full type name and its own message.
    const std::vector<Case> cases = {
        {std::make_exception_ptr(HttpClientException(QStringLiteral("Connection refused"))), "Sync service error"},
        {std::make_exception_ptr(RequestAbortedException()), "Sync service error"},
        {std::make_exception_ptr(SyncResponseException(401, QStringLiteral("Unauthorized"))), "Authorization error"},
        {std::make_exception_ptr(SyncResponseException(500, QStringLiteral("Internal Server Error"))), "Sync service error"},
        {std::make_exception_ptr(InvalidArgumentError(QStringLiteral("PowerSync endpoint must be a valid URL"), QStringLiteral("x"))),
         "Configuration error"},
        {std::make_exception_ptr(FormatException(QStringLiteral("bad UTF-8"))), "Configuration error"},
        {[] {
             // The error is taken from a real failed parse, as the JSON library does not let
             // callers construct its parse errors directly. The null pointer after the handler
             // only serves the path on which nothing is thrown.
             try {
                 const nlohmann::json never = nlohmann::json::parse("{");
                 (void)never;
             } catch (...) {
                 return std::current_exception();
             }
             return std::exception_ptr();
         }(),
         "Configuration error"},
        {std::make_exception_ptr(CredentialsException(QStringLiteral("Not logged in"))), "Credentials error"},
        {std::make_exception_ptr(PowerSyncProtocolException(QStringLiteral("Pending data when stream was closed"))), "Protocol error"},
        {std::make_exception_ptr(LockTimeoutError(QStringLiteral("Timed out"))), "replivo::LockTimeoutError: Timed out"},
        {std::make_exception_ptr(std::invalid_argument("Expected an array")), "std::invalid_argument: Expected an array"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(syncErrorMessage(c.error).toStdString(), c.message);

    // An aborted request counts as a client error because no usable answer came; a 500 does not,
    // since the service did answer.
    EXPECT_TRUE(isHttpClientError(std::make_exception_ptr(RequestAbortedException())));
    EXPECT_FALSE(isHttpClientError(std::make_exception_ptr(SyncResponseException(500, {}))));
}

TEST(SyncErrors, ServiceErrorBodiesAreDescribed)
{
    struct Case {
        const char *body;
        const char *description;
    };
    // The short form needs both code and description; name and details are added when present, as
    // in "E42(N): bad, x". JSON lacking either is quoted whole, as with the lone code in the third
    // case. A body that is not JSON, or is empty, leaves just the reason phrase.
    const std::vector<Case> cases = {
        {R"({"error":{"code":"E42","description":"bad","name":"N","details":"x"}})", "Unauthorized: E42(N): bad, x"},
        {R"({"error":{"code":"E42","description":"bad"}})", "Unauthorized: E42: bad"},
        {R"({"error":{"code":"E42"}})", R"(Unauthorized: {"error":{"code":"E42"}})"},
        {R"({"message":"no"})", R"(Unauthorized: {"message":"no"})"},
        {"<html>Bad gateway</html>", "Unauthorized"},
        {"", "Unauthorized"},
    };
    for (const Case &c : cases) {
        const SyncResponseException error = SyncResponseException::fromResponse(401, QStringLiteral("Unauthorized"), c.body);
        EXPECT_EQ(error.statusCode(), 401);
        EXPECT_EQ(error.description().toStdString(), c.description) << c.body;
    }
    // `what()` puts the type and status in front of the description, while `description()` holds
    // the text alone.
    EXPECT_STREQ(SyncResponseException(500, QStringLiteral("Oops")).what(), "SyncResponseException: 500 Oops");
}

TEST(PowerSyncCredentials, ValidatesTheEndpointAndKeepsTheTokenOutOfItsText)
{
    for (const char *bad : {"localhost:8080", "ftp://sync.example.com", "http://", "sync.example.com", ""}) {
        try {
            // The constructor itself must throw, so the object is not kept. `ADD_FAILURE` records
            // an accepted endpoint without leaving the loop, so the others are still tried.
            PowerSyncCredentials(QString::fromLatin1(bad), QStringLiteral("secret"));
            ADD_FAILURE() << bad;
        } catch (const InvalidArgumentError &error) {
            // The explanation is in `name()` and the rejected text in `invalidValue()`, unchanged
            // even when empty.
            EXPECT_EQ(error.name(), QStringLiteral("PowerSync endpoint must be a valid URL"));
            EXPECT_EQ(error.invalidValue(), QString::fromLatin1(bad));
        }
    }
    const PowerSyncCredentials credentials(QStringLiteral("https://sync.example.com/base"), QStringLiteral("secret-token"),
                                           QStringLiteral("u1"));
    EXPECT_EQ(credentials.toString(),
              QStringLiteral("PowerSyncCredentials<endpoint: https://sync.example.com/base userId: u1 expiresAt: null>"));
    // The text form may end up in logs, so the token must not appear in it, not even in part.
    EXPECT_FALSE(credentials.toString().contains(QStringLiteral("secret")));

    // The path is resolved as a relative reference: without a closing slash the last segment,
    // "base", is replaced, and with one it is kept. An endpoint under a sub-path therefore needs
    // the slash.
    EXPECT_EQ(credentials.endpointUri(QStringLiteral("sync/stream")).path(), QStringLiteral("/sync/stream"));
    EXPECT_EQ(PowerSyncCredentials(QStringLiteral("https://sync.example.com/base/"), {}).endpointUri(QStringLiteral("sync/stream")).path(),
              QStringLiteral("/base/sync/stream"));
}
