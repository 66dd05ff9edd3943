/*
 * Runs the sign-in and code forms through the real gateway and HTTP client against a loopback
 * server, and checks that server error codes end up as the right texts and log entries. The
 * fixture plugs the real gateway into the scripted one as its forward target, so forms and use
 * cases stay wired as in the other account tests. A separate test calls the failure presenter
 * directly and reads the logger's history.
 */
#include "account_screens_fixture.h"

#include "support/backend/fake_backend.h"
#include "tovrik/domain/errors/auth_error.h"
#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/presentation/app/app_failure_presenter.h"
#include "tovrik/infrastructure/auth/auth_api_repository_impl.h"
#include "tovrik/infrastructure/backend/client/openapi.h"
#include "tovrik/infrastructure/backend/client/request_log_interceptor.h"
#include "tovrik/infrastructure/backend/http/cookie_http_client.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository_impl.h"
#include "tovrik/presentation/pages/account/login_page.h"
#include "tovrik/presentation/pages/account/otp_verification_page.h"

#include <QTemporaryDir>

using namespace tovrik;
using accounttest::AccountScreenTest;

namespace {

// The forms over the real account gateway, talking to the tests' loopback backend.
class AccountBackendTest : public AccountScreenTest {
protected:
    AccountBackendTest()
    {
        // Members are built before this body runs, so the backend can already give its base URL
        // and the cookie directory exists.
        http = std::make_shared<CookieHttpClient>(backend.baseUrl(), reg.settings.logger, cookies.filePath(QStringLiteral(".cookies")),
                                                  CookieHttpClient::Options{});
        const OpenapiPtr openapi =
            Openapi::create(QUrl(backend.baseUrl()), http, {std::make_shared<RequestLogInterceptor>(reg.settings.logger)});
        // From here on the forwarded operations go over HTTP and bypass the scripted record;
        // requests are counted on the backend instead.
        api->forward = std::make_shared<AuthApiRepositoryImpl>(
            openapi, std::make_shared<LocalSettingsRepositoryImpl>(reg.settings.service, reg.settings.logger), reg.settings.logger);
    }
    // Closes the client before the backend member goes away. The gateway in api->forward still
    // shares the client and lives until the base fixture is destroyed.
    ~AccountBackendTest() override { http->close(); }

    // The error line once the request has answered.
    QString lineAfter(AccountErrorLine *line)
    {
        // The reply comes over a real connection, so the event loop runs until the line has a
        // message. After 5000 ms the text is returned as it stands, and the caller's comparison
        // fails.
        testsupport::processEventsUntil([line] { return line->hasMessage(); }, 5000);
        return line->text();
    }
    static QString expected(const AuthError &error, const tovrik_ui::TextTable &texts)
    {
        // Title and description are joined the way the error line shows them, in the language of
        // the table passed in.
        const DynamicErrorMessage message = error.errorMessage(*texts.as<Translations>());
        return message.title() + QStringLiteral(": ") + message.description();
    }

    testsupport::FakeBackend backend;
    QTemporaryDir cookies;
    std::shared_ptr<CookieHttpClient> http;
};

TEST_F(AccountBackendTest, AWrongPasswordAndAWrongCodeShowTheirTexts)
{
    backend.answer("POST", QStringLiteral("/auth/sign-in/email"),
                   testsupport::ServerAnswer::json(401, {{"code", "INVALID_EMAIL_OR_PASSWORD"}, {"message", "Invalid email or password"}}));
    backend.answer("POST", QStringLiteral("/auth/email-otp/verify-email"),
                   testsupport::ServerAnswer::json(400, {{"code", "INVALID_OTP"}, {"message", "Invalid OTP"}}));

    auto *login = mount(new LoginPageBody({}, {}, {}), 420);
    type(login->emailInput(), QStringLiteral("jan@example.com"));
    type(login->passwordInput(), QStringLiteral("Wr0ngPassw0rd"));
    // A bare press is enough, since lineAfter() does the waiting.
    pressOnly(login->button());
    EXPECT_EQ(lineAfter(login->errorLine()), expected(InvalidCredentialsError(), testsupport::appTexts()));
    setTexts(czechTexts());
    EXPECT_EQ(login->errorLine()->text(), expected(InvalidCredentialsError(), czechTexts()));
    setTexts(testsupport::appTexts());

    auto *code = mount(new OtpVerificationPageBody(QStringLiteral("jan@example.com"), false), 420);
    type(code->codeInput(), QStringLiteral("000000"));
    pressOnly(code->button());
    EXPECT_EQ(lineAfter(code->errorLine()), expected(InvalidOtpError(), testsupport::appTexts()));
    setTexts(czechTexts());
    EXPECT_EQ(code->errorLine()->text(), expected(InvalidOtpError(), czechTexts()));
    setTexts(testsupport::appTexts());

    // The failures are logged with what they are.
    EXPECT_TRUE(logMentions(QStringLiteral("InvalidOtpError")));
    EXPECT_FALSE(logMentions(QStringLiteral("unknown thrown value")));
    EXPECT_FALSE(logMentions(QStringLiteral("Wr0ngPassw0rd")));
    // One request for one press: the rejected sign-in was not repeated.
    EXPECT_EQ(backend.requests().count(QStringLiteral("/auth/sign-in/email")), 1);
}

// A failed account or organisation call reaches the screens as a failure value; its log line
// names it.
TEST(AppFailurePresenter, LogsAFailureValueByItsName)
{
    foundation::LoggerSettings quiet;
    quiet.useConsoleLogs = false;
    const auto logger = std::make_shared<foundation::Logger>(quiet);
    const auto present = appFailurePresenter(logger);
    // The first two are failure values wrapped for the presenter and must be logged by class name;
    // the third is an ordinary exception, logged by its what() text.
    const struct {
        std::exception_ptr failure;
        const char *logged;
    } cases[] = {
        {tovrik_ui::FailurePresenter::wrap(AuthErrorPtr(std::make_shared<InvalidOtpError>())), "InvalidOtpError"},
        {tovrik_ui::FailurePresenter::wrap(RepositoryErrorPtr(std::make_shared<OrganizationNotFoundError>())), "OrganizationNotFoundError"},
        {std::make_exception_ptr(std::runtime_error("disk full")), "disk full"},
    };
    for (const auto &c : cases) {
        present(c.failure, {});
        // An ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(logger->history().last().error.has_value()) << c.logged;
        EXPECT_EQ(logger->history().last().error->text(), QString::fromLatin1(c.logged));
    }
}

} // namespace
