// Serves the tests' fake backend and fake sync service on 127.0.0.1 until interrupted. Accounts
// live in memory: signing up or in with any address works and the e-mail code is always "123456".
// The one account has organisations (see FakeOrganizations); the sync service streams them and
// what the app uploads into them.

#include "support/backend/fake_backend.h"
#include "support/fake_services/fake_organizations.h"
#include "support/sync_service/fake_sync_service.h"

#include <QCoreApplication>
#include <QMutex>
#include <QTextStream>

#include <csignal>

namespace {

using testsupport::FakeBackend;
using testsupport::RecordedRequest;
using testsupport::ServerAnswer;

// Shared by the verify-email and reset-password handlers and by the start-up text, so the code the
// text names is the one they accept.
constexpr const char *fakeCode = "123456";

// The one account of the session: the last address that signed up or in.
struct FakeAccounts {
    // Guards the fields below. QMutex is not recursive, so nothing that runs while a handler holds
    // it may lock it again.
    QMutex mutex;
    QString email = QStringLiteral("jan@example.com");
    QString name = QStringLiteral("Jan");
    bool signedIn = false;
    // Set by verify-email and kept from then on, across a sign-out and a sign-in with another
    // address.
    bool verified = false;
};

// Reads the account without locking, so the caller must hold its mutex.
foundation::OrderedJson userOf(FakeAccounts &accounts)
{
    foundation::OrderedJson user = FakeBackend::userJson(QStringLiteral("user-1"), accounts.name, accounts.email);
    user["emailVerified"] = accounts.verified;
    return user;
}

// A missing key or a value that is not a string gives an empty text. The contains check has to
// come first, because operator[] on a const JSON object must not be given a missing key.
QString textOf(const foundation::OrderedJson &body, const char *key)
{
    return body.contains(key) && body[key].is_string() ? QString::fromStdString(body[key].get<std::string>()) : QString();
}

ServerAnswer error(int status, const char *code, const char *message)
{
    return ServerAnswer::json(status, {{"code", code}, {"message", message}});
}

void stop(int) { QCoreApplication::quit(); }

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString sessionToken = QStringLiteral("fake-session-token");
    const QByteArray cookie = "session_token=fake-session-token; Path=/; HttpOnly";
    const std::string syncToken = "fake-sync-token";

    // The backend goes first, so its handlers stop before the organisations they use.
    testsupport::FakeSyncService sync;
    // The user id has to be the same here, in acceptToken, in userOf and in the session, or the
    // organisations would belong to someone other than the signed-in account.
    testsupport::FakeOrganizations organizations(sync.store(), "user-1");
    FakeBackend backend;
    sync.acceptToken(syncToken, "user-1", 24 * 3600);
    // This local is destroyed before the backend, so the handlers hold their own shared copies of
    // the pointer and keep the account alive as long as they exist.
    auto accounts = std::make_shared<FakeAccounts>();
    organizations.serve(backend);

    // Sign-up and sign-in both end here: the sent address replaces the old one, while the name
    // changes only if one was sent. After a sign-up as "Ana", a sign-in with just an address keeps
    // "Ana".
    const auto signedInAnswer = [accounts, sessionToken, cookie, &organizations](const RecordedRequest &request) {
        const foundation::OrderedJson body = request.json();
        QMutexLocker lock(&accounts->mutex);
        accounts->email = textOf(body, "email");
        if (!textOf(body, "name").isEmpty())
            accounts->name = textOf(body, "name");
        accounts->signedIn = true;
        // Runs with the account's mutex held, so name and address are passed on as one pair;
        // nothing it reaches may lock that mutex.
        organizations.setAccount(accounts->name, accounts->email);
        ServerAnswer answer = ServerAnswer::json(
            200, {{"redirect", false}, {"token", sessionToken.toStdString()}, {"url", nullptr}, {"user", userOf(*accounts)}});
        answer.setCookies.append(cookie);
        return answer;
    };
    backend.handle("POST", QStringLiteral("/auth/sign-up/email"), [signedInAnswer](const RecordedRequest &request) {
        return signedInAnswer(request);
    });
    // The password is checked before signedInAnswer runs, so a refused sign-in leaves the account
    // and its signed-in state as they were.
    backend.handle("POST", QStringLiteral("/auth/sign-in/email"), [signedInAnswer](const RecordedRequest &request) {
        if (textOf(request.json(), "password") == QLatin1String("wrong"))
            return error(401, "INVALID_EMAIL_OR_PASSWORD", "Invalid email or password");
        return signedInAnswer(request);
    });
    backend.handle("GET", QStringLiteral("/auth/get-session"), [accounts, sessionToken, &organizations](const RecordedRequest &) {
        QMutexLocker lock(&accounts->mutex);
        if (!accounts->signedIn)
            return ServerAnswer::null();
        const QString active = organizations.defaultOrganizationId();
        return ServerAnswer::json(200, {{"session", FakeBackend::sessionJson(QStringLiteral("user-1"), sessionToken, active)},
                                        {"user", userOf(*accounts)}});
    });
    backend.handle("POST", QStringLiteral("/auth/sign-out"), [accounts](const RecordedRequest &) {
        QMutexLocker lock(&accounts->mutex);
        accounts->signedIn = false;
        return ServerAnswer::json(200, {{"success", true}});
    });
    // This and the next request need only a fixed success, since the code to enter is constant.
    backend.answer("POST", QStringLiteral("/auth/email-otp/send-verification-otp"), ServerAnswer::json(200, {{"success", true}}));
    backend.answer("POST", QStringLiteral("/auth/forget-password/email-otp"), ServerAnswer::json(200, {{"success", true}}));
    backend.handle("POST", QStringLiteral("/auth/email-otp/verify-email"), [accounts, sessionToken](const RecordedRequest &request) {
        if (textOf(request.json(), "otp") != QLatin1String(fakeCode))
            return error(400, "INVALID_OTP", "Invalid OTP");
        QMutexLocker lock(&accounts->mutex);
        accounts->verified = true;
        return ServerAnswer::json(200, {{"status", true}, {"token", sessionToken.toStdString()}, {"user", userOf(*accounts)}});
    });
    // Checks the code but stores no password: sign-in compares only with "wrong", so there is
    // nothing to change.
    backend.handle("POST", QStringLiteral("/auth/email-otp/reset-password"), [](const RecordedRequest &request) {
        if (textOf(request.json(), "otp") != QLatin1String(fakeCode))
            return error(400, "INVALID_OTP", "Invalid OTP");
        return ServerAnswer::json(200, {{"success", true}});
    });
    backend.answer("GET", QStringLiteral("/auth/token"), ServerAnswer::json(200, {{"token", syncToken}}));

    QTextStream out(stdout);
    out << "API_URL=" << backend.baseUrl() << "\n"
        << "POWERSYNC_URL=" << sync.endpoint() << "\n"
        << "# Put both lines into the environment file; every e-mail code is " << fakeCode
        << ", the password \"wrong\" is refused and the invitation code " << testsupport::FakeOrganizations::knownInvitationId
        << " is accepted once. Uploads fail on purpose after POST " << backend.baseUrl() << "/fake/refuse-uploads with"
        << " {\"next\": 1} (the next one refused for good; with \"status\": 400 answered HTTP 400), {\"row\": \"<id>\"}"
        << " or {\"containing\": \"<text>\"} (every one with that row or text), {\"clear\": true}. Upload answers wait as over"
        << " a slow network after POST " << backend.baseUrl() << "/fake/hold-uploads with {\"seconds\": 3}, until {\"clear\": true}."
        << " Ctrl-C stops.\n";
    // Flushed before the event loop starts, because the stream lives until main returns and a
    // program reading through a pipe would otherwise wait for the addresses.
    out.flush();
    // Set only once the application object exists, since stop works through its quit, which lets
    // exec return and main's locals be destroyed.
    std::signal(SIGINT, stop);
    std::signal(SIGTERM, stop);
    return app.exec();
}
