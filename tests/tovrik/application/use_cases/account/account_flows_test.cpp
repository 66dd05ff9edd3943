/*
 * Runs login, registration, logout and the current-user stream against a scripted backend and a
 * local database, then checks the outcome, the requests sent, the log lines and the stored
 * settings. Tests script the backend answers first, run one use case, and read the settings back
 * to see which fields changed. Replacing the auth manager with one that fails separates a refusal
 * by the backend from a failure on the device after the backend has agreed.
 */
#include "tovrik/application/facades/logout_facade.h"
#include "tovrik/application/use_cases/account/login_use_case.h"
#include "tovrik/application/use_cases/account/register_use_case.h"
#include "tovrik/application/use_cases/account/watch_user_use_cases.h"
#include "tovrik/infrastructure/logging/logging_service_impl.h"
#include "tovrik/infrastructure/repositories/user_repository_impl.h"

#include "support/backend/account_fixture.h"
#include "foundation/futures.h"

using namespace tovrik;
using namespace testsupport;
using foundation::OrderedJson;

namespace {

const QString kSession = QStringLiteral("/auth/get-session");

// Answers onLogin with a failure.
class FailingAuthManager final : public AuthManager {
public:
    QFuture<void> onLogin() override
    {
        // The exception reaches the use cases through the future and comes out of them as
        // AuthUnexpectedError.
        return foundation::failedFuture<void>(std::runtime_error("Cannot update schema while connected"));
    }
    QFuture<void> onRegistration() override { return QtFuture::makeReadyFuture(); }
    // Signing out fails the same way as signing in, which lets the logout test reach the step
    // after the backend's consent.
    QFuture<void> onLogout() override { return onLogin(); }
    QFuture<tovrik::UnsentChanges> uploadPendingChanges() override { return QtFuture::makeReadyFuture(tovrik::UnsentChanges{}); }
};

class AccountFlows : public AccountFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the database and the logger used below belong to
        // the fixture.
        AccountFixture::SetUp();
        openDatabase(false);
        // Built on the fixture's logger, so what the use cases log can be found in lines().
        loggingService = std::make_shared<LoggingServiceImpl>(logger);
    }

    // Scripts the answers a registration of u7 may need: the signed-in session, the sign-up itself
    // and the organisation update. The argument becomes the active organisation of that session.
    void scriptSignUp(const std::optional<QString> &activeOrganizationId)
    {
        backend.scriptSignedInUser("u7", "Eva", "eva@example.org", "tok", activeOrganizationId, "sid=1; Path=/");
        backend.answer("POST", "/auth/sign-up/email",
                       ServerAnswer::json(200, {{"user",
                                                 {{"id", "u7"}, {"email", "eva@example.org"}, {"name", "Eva"}, {"emailVerified", false},
                                                  {"createdAt", "2026-01-05T08:00:00Z"}, {"updatedAt", "2026-01-05T08:00:00Z"}}}}));
        backend.answer("POST", "/auth/organization/update",
                       ServerAnswer::json(200, {{"id", "org-9"}, {"name", "Eva"}, {"slug", "eva"}, {"createdAt", "2026-01-05T08:00:00Z"}}));
    }

    LoggingServicePtr loggingService;
};

TEST_F(AccountFlows, LoginSwitchesToSyncedModeAndRefreshesTheSessionOnceMore)
{
    backend.scriptSignedInUser("u1", "Ann", "ann@example.org", "tok", QStringLiteral("org-1"), "sid=1; Path=/");
    // Both settings start with the opposite of what login must leave, so the checks below cannot
    // pass on default values.
    await(settings->setNeedsMigration(true));
    await(settings->setLocalOrganizationDoesVerification(true));

    const auto outcome = run(LoginUseCase(repository, manager, settings, loggingService).call("ann@example.org", "Abcdefg1"));
    ASSERT_TRUE(outcome.isRight());
    EXPECT_EQ(outcome.right().user.email, QStringLiteral("ann@example.org"));
    const LocalSettings stored = storedSettings();
    EXPECT_FALSE(stored.needsMigration);
    EXPECT_TRUE(stored.isSyncEnabled);
    EXPECT_FALSE(stored.localOrganizationDoesVerification.has_value());
    // The second session request is not waited for by the login; wait for it here.
    EXPECT_TRUE(processEventsUntil([&] {
        return lines().count("info: AuthApiRepository.getSession: SUCCESS (userId: u1, orgId: org-1)") == 2;
    }));
    // Checked only after the second success line was logged, when both requests must have arrived.
    EXPECT_EQ(backend.requests().count(kSession), 2);
}

TEST_F(AccountFlows, LoginFailuresEndTheChain)
{
    // A refused sign-in ends the chain before sync is enabled.
    backend.answer("POST", "/auth/sign-in/email", ServerAnswer::json(401, {{"code", "INVALID_CREDENTIALS"}}));
    EXPECT_TRUE(failedWith<InvalidCredentialsError>(
        run(LoginUseCase(repository, manager, settings, loggingService).call("ann@example.org", "wrong"))));
    EXPECT_FALSE(storedSettings().isSyncEnabled);

    // Now the backend accepts the user and the device step fails, so the error comes from the
    // manager and not from the sign-in.
    backend.scriptSignedInUser("u1", "Ann", "ann@example.org", "tok", std::nullopt, "sid=1; Path=/");
    const auto failing = std::make_shared<FailingAuthManager>();
    EXPECT_TRUE(failedWith<AuthUnexpectedError>(run(LoginUseCase(repository, failing, settings, loggingService).call("ann@example.org", "x"))));
    EXPECT_TRUE(lines().contains("exception: LoginUseCase.onLogin failed"));
    // The backend accepted the user: the fields signing in stored stay.
    EXPECT_EQ(storedSettings().currentUserId, QStringLiteral("u1"));
}

TEST_F(AccountFlows, RegistrationCarriesTheLocalVerificationChoiceToTheNewOrganisation)
{
    scriptSignUp(QStringLiteral("org-9"));
    // The choice made while working locally, which registration is expected to hand over to the
    // new organisation.
    await(settings->setLocalOrganizationDoesVerification(true));
    const auto outcome = run(RegisterUseCase(repository, manager, settings).call("eva@example.org", "Eva", "Abcdefg1"));
    ASSERT_TRUE(outcome.isRight());
    EXPECT_EQ(outcome.right().user.id, QStringLiteral("u7"));
    const auto updates = backend.requests().to("/auth/organization/update");
    // An assertion that stops the test, because at(0) below needs the entry to exist.
    ASSERT_EQ(updates.size(), 1);
    // Compared byte for byte, so the key order and the absence of blanks count too.
    EXPECT_EQ(updates.at(0).body, QByteArray(R"({"data":{"doesVerification":true},"organizationId":"org-9"})"));
    const LocalSettings stored = storedSettings();
    // Once sent to the backend, the local choice is removed from the settings.
    EXPECT_FALSE(stored.localOrganizationDoesVerification.has_value());
    EXPECT_TRUE(stored.needsMigration);
    // Registration neither switches the schema nor enables sync.
    EXPECT_FALSE(stored.isSyncEnabled);
}

TEST_F(AccountFlows, RegistrationWithoutAChoiceSendsNoUpdateAndARefusalClearsTheMigrationMark)
{
    scriptSignUp(QStringLiteral("org-9"));
    ASSERT_TRUE(run(RegisterUseCase(repository, manager, settings).call("eva@example.org", "Eva", "Abcdefg1")).isRight());
    // The session does have an active organisation; the update is left out only because no local
    // choice was stored.
    EXPECT_EQ(backend.requests().count("/auth/organization/update"), 0);

    // Replaces the successful sign-up answer for the same path.
    backend.answer("POST", "/auth/sign-up/email", ServerAnswer::json(422, {{"code", "USER_ALREADY_EXISTS"}}));
    EXPECT_TRUE(failedWith<EmailAlreadyExistsError>(run(RegisterUseCase(repository, manager, settings).call("eva@example.org", "Eva", "x"))));
    EXPECT_FALSE(storedSettings().needsMigration);
}

// Walks one set of local data through three logouts: backend unreachable, device step failing, and
// success. The counters run through all three, so their final value also covers the failed
// attempts.
TEST_F(AccountFlows, AFailedBackendSignOutChangesNothingOnTheDevice)
{
    backend.answer("POST", "/auth/sign-out", ServerAnswer::json(200, {{"success", true}}));
    sql("INSERT INTO items(id, name, count, instancesType, itemId, organizationId, createdAt, updatedAt) "
        "VALUES ('i1', 'Saw', 1, 'independent', 'SAW-1', '', '2026', '2026')");
    await(settings->setCurrentUserId(QStringLiteral("u1")));
    const auto hook = std::make_shared<FakeRestartHook>();
    int resets = 0;

    // Takes a port that was just in use. The server closes at the end of the block, so a
    // connection to that port finds nobody listening and gives a network error.
    int closedPort = 0;
    {
        LoopbackServer gone([](const RecordedRequest &) { return ServerAnswer::empty(); });
        closedPort = gone.port();
    }
    const auto offline = std::make_shared<AuthApiRepositoryImpl>(
        Openapi::create(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort)), http, {}), settings, logger);
    // The backend is asked first, and its failure ends the logout before items, user id, reset
    // callback or restart hook are touched.
    EXPECT_TRUE(failedWith<AuthNetworkError>(run(LogoutFacade(offline, manager, [&] { ++resets; }, hook).call())));
    EXPECT_EQ(count("items"), 1);
    EXPECT_EQ(storedSettings().currentUserId, QStringLiteral("u1"));
    EXPECT_EQ(hook->restarts, 0);
    EXPECT_EQ(resets, 0);

    const auto failing = std::make_shared<FailingAuthManager>();
    // The sign-out request succeeds here and onLogout fails, which still must not restart the app.
    EXPECT_TRUE(failedWith<AuthUnexpectedError>(run(LogoutFacade(repository, failing, [&] { ++resets; }, hook).call())));
    EXPECT_EQ(hook->restarts, 0);

    EXPECT_TRUE(run(LogoutFacade(repository, manager, [&] { ++resets; }, hook).call()).isRight());
    EXPECT_EQ(count("items"), 0);
    EXPECT_FALSE(storedSettings().currentUserId.has_value());
    // Exactly one reset over all three attempts, so the failing manager above caused none either.
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(hook->restarts, 1);
}

// The stored user id decides whether a user is emitted, but not which one: the stream gives the
// first row of the table.
TEST_F(AccountFlows, TheCurrentUserStreamFollowsTheFirstStoredUser)
{
    sql("INSERT INTO user(id, name, email) VALUES ('u1', 'Ann', 'ann@example.org'), ('u2', 'Bob', 'bob@example.org')");
    const auto users = std::make_shared<UserRepositoryImpl>(database, logger);
    QList<std::optional<User>> seen;
    QObject context;
    // The callback writes to a local list by reference, so the subscription is cancelled before
    // the test ends.
    const auto subscription = WatchCurrentUserUseCase(users, settings).call().listen(&context, [&](const std::optional<User> &user) {
        seen.append(user);
    });
    ASSERT_TRUE(processEventsUntil([&] { return seen.size() == 1; }));
    // Users exist in the table, yet the first value is empty because no current user id is set.
    EXPECT_FALSE(seen.at(0).has_value());

    await(settings->setCurrentUserId(QStringLiteral("u1")));
    ASSERT_TRUE(processEventsUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen.at(1)->name, QStringLiteral("Ann"));

    // Switching to u2 does not bring Bob into the stream. The third value is u1's row again,
    // emitted with its new name.
    await(settings->setCurrentUserId(QStringLiteral("u2")));
    sql("UPDATE user SET name = 'Ann B.' WHERE id = 'u1'");
    ASSERT_TRUE(processEventsUntil([&] { return seen.size() == 3; }));
    EXPECT_EQ(seen.at(2)->name, QStringLiteral("Ann B."));
    subscription.cancel();
}

} // namespace
