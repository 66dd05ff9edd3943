/*
 * Drives the auth repository against a scripted HTTP backend and checks what comes out on four
 * sides: the returned result, the stored settings, the requests sent and the log. A test scripts
 * its answers first, then passes the repository's task to run, which yields a left with an error
 * or a right with a value. The repository, settings and logger come from the account fixture, so a
 * test that needs another server or timeout builds its own repository around them. The closing
 * tests turn to the fake organisation service itself: first through the repository, then by direct
 * calls to its upload switches.
 */
#include "support/backend/account_fixture.h"
#include "support/fake_services/fake_organizations.h"
#include "support/sync_service/sync_service_store.h"

using namespace tovrik;
using namespace testsupport;
using foundation::OrderedJson;
using foundation::Unit;

namespace {

const QString kSignIn = QStringLiteral("/auth/sign-in/email");
const QString kSession = QStringLiteral("/auth/get-session");

// Adds canned answers to the account fixture. Tests that only need one endpoint script it directly
// on backend instead.
class AuthApiRepositoryTest : public AccountFixture {
protected:
    // The organisation given here is the active one of the scripted session, not a stored setting.
    // Left out, the session names none, which is how a test gets a user without an organisation.
    void scriptUser(const std::optional<QString> &activeOrganizationId = std::nullopt)
    {
        backend.scriptSignedInUser("u1", "Ann", "ann@example.org", "session-token-1", activeOrganizationId,
                                   "sid=cookie-value-1; Path=/; HttpOnly");
    }
    // There is no updatedAt in either form, and withId = false also drops the id, so the decoder
    // has to fill both gaps.
    static OrderedJson organizationJson(bool withId = true)
    {
        OrderedJson json{{"name", "Home"}, {"slug", "home"}, {"createdAt", "2026-01-05T08:00:00.000Z"}};
        if (withId)
            json["id"] = "o1";
        return json;
    }
};

TEST_F(AuthApiRepositoryTest, SignInStoresTheUserAndTheSessionWithoutItsToken)
{
    // The session answer names org-1 while the settings hold no chosen organisation, so the value
    // is expected to travel from the session into currentOrganizationId below.
    scriptUser(QStringLiteral("org-1"));
    const auto outcome = run(repository->signIn("ann@example.org", "Secret-pass-1"));
    ASSERT_TRUE(outcome.isRight());
    EXPECT_EQ(outcome.right().user.id, QStringLiteral("u1"));
    // The caller still gets the real token in the result; only the stored copy is blanked, as the
    // check on stored.session shows.
    EXPECT_EQ(outcome.right().token, QStringLiteral("session-token-1"));

    const LocalSettings stored = storedSettings();
    EXPECT_EQ(stored.currentUserId, QStringLiteral("u1"));
    EXPECT_EQ(stored.currentUserEmail, QStringLiteral("ann@example.org"));
    EXPECT_EQ(stored.currentUserName, QStringLiteral("Ann"));
    EXPECT_EQ(stored.currentOrganizationId, QStringLiteral("org-1"));
    ASSERT_TRUE(stored.session.has_value());
    // A session is stored, but with its token emptied. Later requests are authenticated by the
    // cookie, so nothing that reads the settings may expect a token there.
    EXPECT_TRUE(stored.session->token.isEmpty());
    EXPECT_EQ(stored.session->userId, QStringLiteral("u1"));

    // The order is part of the check: signIn reports its own success first and then runs
    // getSession, which logs its own start and end. The lines keep their level prefix, although
    // the search text is matched against the message after it.
    EXPECT_EQ(linesStartingWith(QStringLiteral("AuthApiRepository")),
              QStringList({"info: AuthApiRepository.signIn(email: ann@example.org)", "info: AuthApiRepository.signIn: SUCCESS for u1",
                           "info: AuthApiRepository.getSession()",
                           "info: AuthApiRepository.getSession: SUCCESS (userId: u1, orgId: org-1)"}));
    // The session cookie of the sign-in answer goes with the get-session request.
    EXPECT_EQ(backend.requests().to(kSession).at(0).header("Cookie"), QByteArray("sid=cookie-value-1"));
}

TEST_F(AuthApiRepositoryTest, AWrongPasswordChangesNoSetting)
{
    // The code in the body decides the error here. A 401 without a listed code would come out as
    // an expired session instead.
    backend.answer("POST", kSignIn, ServerAnswer::json(401, {{"code", "INVALID_EMAIL_OR_PASSWORD"}, {"message", "Invalid"}}));
    // The whole settings object is compared before and after, so a field touched by a failed
    // sign-in is noticed even if no check names it.
    const LocalSettings before = storedSettings();
    EXPECT_TRUE(failedWith<InvalidCredentialsError>(run(repository->signIn("ann@example.org", "wrong"))));
    EXPECT_EQ(storedSettings(), before);
    EXPECT_TRUE(lines().contains("error: AuthApiRepository.signIn FAILED"));
}

TEST_F(AuthApiRepositoryTest, AnEmptySessionAfterSignInFailsAsNotSignedInAndKeepsTheUser)
{
    scriptUser();
    // An older session of another user is stored first; without it, the later check that the
    // session is gone would hold from the start.
    await(settings->setSession(Session{.id = "old", .expiresAt = {}, .token = {}, .userId = "u0", .activeOrganizationId = {},
                                       .ipAddress = {}, .userAgent = {}, .createdAt = {}, .updatedAt = {}}));
    // Must come after scriptUser, since it overrides the session answer while the sign-in answer
    // stays successful. The sign-in therefore gets past its first step and fails on the second.
    backend.answer("GET", kSession, ServerAnswer::null());
    EXPECT_TRUE(failedWith<NotAuthenticatedError>(run(repository->signIn("ann@example.org", "Secret-pass-1"))));
    // The session is removed asynchronously, and run can return before that has happened, so
    // events are processed until the settings show it.
    EXPECT_TRUE(processEventsUntil([&] { return !settingsService->getSettings().session.has_value(); }));
    // User u1 was written from the sign-in answer before the session was asked for, and the later
    // failure does not roll that back.
    EXPECT_EQ(storedSettings().currentUserId, QStringLiteral("u1"));
    EXPECT_EQ(storedSettings().currentUserName, QStringLiteral("Ann"));
    // The step that failed does the logging: getSession writes the error line and signIn adds none
    // of its own.
    EXPECT_TRUE(lines().contains("error: AuthApiRepository.getSession FAILED"));
    EXPECT_FALSE(lines().contains("error: AuthApiRepository.signIn FAILED"));
}

TEST_F(AuthApiRepositoryTest, TheSessionNeverReplacesACurrentOrganisation)
{
    scriptUser(QStringLiteral("org-from-session"));
    // Stored before getSession runs, so the session's org-from-session meets a value already in
    // place and has to give way to it.
    await(settings->setCurrentOrganizationId(QStringLiteral("org-chosen")));
    ASSERT_TRUE(run(repository->getSession()).isRight());
    EXPECT_EQ(storedSettings().currentOrganizationId, QStringLiteral("org-chosen"));

    // Second half: with no stored choice and none in the session, the setting must stay without an
    // organisation. The check accepts both a missing value and an empty string.
    await(settings->setCurrentOrganizationId(std::nullopt));
    scriptUser(std::nullopt);
    ASSERT_TRUE(run(repository->getSession()).isRight());
    EXPECT_TRUE(storedSettings().currentOrganizationId.value_or(QString()).isEmpty());
}

TEST_F(AuthApiRepositoryTest, OrganisationAnswersAndRequestsKeepTheirShape)
{
    // The answer has neither id nor updatedAt. It must still decode, with an empty id and with
    // updatedAt taken from createdAt.
    backend.answer("POST", QStringLiteral("/auth/organization/update"), ServerAnswer::json(200, organizationJson(false)));
    const auto updated = run(repository->updateOrganization("o1", std::nullopt, std::nullopt));
    ASSERT_TRUE(updated.isRight());
    EXPECT_TRUE(updated.right().id.isEmpty());
    EXPECT_EQ(updated.right().updatedAt, updated.right().createdAt);
    // Arguments passed as nullopt are left out of data rather than sent as null, so an update
    // without changes sends an empty object. Bodies are compared byte for byte, which also fixes
    // the order of the keys.
    EXPECT_EQ(backend.requests().all().last().body, QByteArray(R"({"data":{},"organizationId":"o1"})"));
    EXPECT_TRUE(lines().contains("info: AuthApiRepository.updateOrganization(orgId: o1, name: null, doesVerification: null)"));

    // X is not a listed code, but it comes with a message, so the result is the general unexpected
    // error and not one of the specific kinds.
    backend.answer("POST", QStringLiteral("/auth/organization/invite-member"), ServerAnswer::json(400, {{"code", "X"}, {"message", "no"}}));
    EXPECT_TRUE(failedWith<AuthUnexpectedError>(run(repository->inviteMember("b@example.org", "o1", "admin"))));
    // The organisation id is sent twice, as organizationId and again as teamId.
    EXPECT_EQ(backend.requests().all().last().body,
              QByteArray(R"({"email":"b@example.org","role":"admin","organizationId":"o1","teamId":"o1"})"));

    // The changed member arrives wrapped in a "member" object and without a creation date; neither
    // may turn the success into a decoding error.
    backend.answer("POST", QStringLiteral("/auth/organization/update-member-role"),
                   ServerAnswer::json(200, {{"member", {{"id", "m"}, {"userId", "u"}, {"organizationId", "o1"}, {"role", "member"}}}}));
    EXPECT_TRUE(run(repository->updateMemberRole("m", "o1", MemberRole::member)).isRight());
    EXPECT_EQ(backend.requests().all().last().body, QByteArray(R"({"role":"member","memberId":"m","organizationId":"o1"})"));
    EXPECT_TRUE(lines().contains("info: AuthApiRepository.updateMemberRole: SUCCESS"));
}

TEST_F(AuthApiRepositoryTest, SignOutCountsAnyAnswerButNeedsOne)
{
    // Gives sign-out a session to remove, so that the check for its absence means something.
    await(settings->setSession(Session{.id = "s", .expiresAt = {}, .token = {}, .userId = "u1", .activeOrganizationId = {},
                                       .ipAddress = {}, .userAgent = {}, .createdAt = {}, .updatedAt = {}}));
    // Even a 500 ends the session on this side: an answer of whatever status is enough for signOut
    // to succeed and clear the stored session.
    backend.answer("POST", QStringLiteral("/auth/sign-out"), ServerAnswer::json(500, {{"code", "FAILED"}}));
    EXPECT_TRUE(run(repository->signOut()).isRight());
    EXPECT_FALSE(storedSettings().session.has_value());
    EXPECT_TRUE(lines().contains("info: AuthApiRepository.signOut: SUCCESS"));

    int closedPort = 0;
    {
        // The server lives only for this block. Once it is destroyed its port has no listener, so
        // a connection to it is refused at once and the test needs no unreachable host or long
        // wait.
        LoopbackServer gone([](const RecordedRequest &) { return ServerAnswer::empty(); });
        closedPort = gone.port();
    }
    // Shares the fixture's settings and logger and differs only in its base URL, so the checks on
    // the stored settings below apply to it as well.
    const auto offline = std::make_shared<AuthApiRepositoryImpl>(
        Openapi::create(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort)), http, {}), settings, logger);
    // The first sign-out removed the session, so it is stored again before the offline attempt.
    await(settings->setSession(Session{.id = "s", .expiresAt = {}, .token = {}, .userId = "u1", .activeOrganizationId = {},
                                       .ipAddress = {}, .userAgent = {}, .createdAt = {}, .updatedAt = {}}));
    EXPECT_TRUE(failedWith<AuthNetworkError>(run(offline->signOut())));
    // Without an answer the sign-out fails and the session stays, so the user is still signed in
    // locally and can try again.
    EXPECT_TRUE(storedSettings().session.has_value());
}

TEST_F(AuthApiRepositoryTest, ALateAnswerIsATimeout)
{
    // The client gives up after 200 ms without a response head, while the answer below holds its
    // head back for 1000 ms. Keep a wide gap between the two if you change them, or a slow machine
    // may blur the result. The cookie file has its own name, apart from the fixture's client.
    http = std::make_shared<CookieHttpClient>(backend.baseUrl(), logger, dir.filePath(".cookies2"),
                                              CookieHttpClient::Options{.headTimeout = std::chrono::milliseconds(200)});
    const auto impatient = std::make_shared<AuthApiRepositoryImpl>(Openapi::create(QUrl(backend.baseUrl()), http, {}), settings, logger);
    // The answer itself is a success with status 200, so only its lateness can make the call fail.
    ServerAnswer late = ServerAnswer::json(200, {{"status", true}});
    late.headDelay = std::chrono::milliseconds(1000);
    backend.answer("POST", QStringLiteral("/auth/forget-password/email-otp"), late);
    EXPECT_TRUE(failedWith<AuthTimeoutError>(run(impatient->requestPasswordResetOtp("ann@example.org"))));
}

TEST_F(AuthApiRepositoryTest, ATransferOrVerificationThatSaysNoIsNoSuccess)
{
    const QString transfer = QStringLiteral("/api/organization/transfer-ownership");
    const QString verify = QStringLiteral("/auth/email-otp/verify-email");
    const OrderedJson user = FakeBackend::userJson("u1", "Ann", "ann@example.org");
    // Each row pairs a scripted answer with the call that receives it and the name of the expected
    // error. The calls are stored as functions because a task logs when it is made, and should be
    // made only after its answer is scripted.
    const struct {
        const char *name;
        QString path;
        ServerAnswer answer;
        std::function<AuthTask<Unit>()> call;
        const char *outcome;
    } cases[] = {
        {"transfer done", transfer, ServerAnswer::json(200, {{"success", true}}), [&] { return repository->transferOwnership("m2", "o1"); }, ""},
        {"transfer refused in a 200", transfer, ServerAnswer::json(200, {{"success", false}}),
         [&] { return repository->transferOwnership("m2", "o1"); }, "TransferOwnershipFailedError"},
        {"transfer: 204 without body", transfer, ServerAnswer::empty(204), [&] { return repository->transferOwnership("m2", "o1"); },
         "AuthUnexpectedError"},
        {"transfer: 200 without body", transfer, ServerAnswer::empty(200), [&] { return repository->transferOwnership("m2", "o1"); },
         "NotAuthenticatedError"},
        {"verified", verify, ServerAnswer::json(200, {{"status", true}, {"user", user}}),
         [&] { return repository->verifyEmailOtp("ann@example.org", "123456"); }, ""},
        {"code refused in a 200", verify, ServerAnswer::json(200, {{"status", false}, {"user", user}}),
         [&] { return repository->verifyEmailOtp("ann@example.org", "123456"); }, "AuthUnexpectedError"},
    };
    for (const auto &c : cases) {
        // Rows share paths, so each one scripts its answer anew just before its call. A refusal
        // inside a 200 must fail, and an empty body gives different errors for 200 and 204.
        backend.answer("POST", c.path, c.answer);
        const auto outcome = run(c.call());
        // An error is compared by the name its toString gives. A success has no error to name, so
        // it is represented by a default QString; c.name tells which row failed.
        EXPECT_EQ(outcome.isLeft() ? outcome.left()->toString() : QString(), QString::fromLatin1(c.outcome)) << c.name;
    }
}

TEST_F(AuthApiRepositoryTest, ATaskLogsItsStartWhenMadeAndSendsOnEveryRun)
{
    backend.answer("POST", QStringLiteral("/auth/organization/accept-invitation"), ServerAnswer::json(200, OrderedJson::object()));
    // Making the task already writes the start line, with the invitation code masked, but sends
    // nothing: the request count is still 0 below. Each run then sends its own request, so running
    // the same task twice gives 2.
    const auto task = repository->acceptInvitation("inv-1");
    EXPECT_TRUE(lines().contains("info: AuthApiRepository.acceptInvitation(***)"));
    EXPECT_EQ(backend.requests().size(), 0);
    run(task);
    run(task);
    EXPECT_EQ(backend.requests().size(), 2);
}

TEST_F(AuthApiRepositoryTest, NoPasswordCodeTokenOrCookieReachesTheLogOrATextForm)
{
    // Each value is distinctive, so finding one in the collected text points to a real leak rather
    // than a chance match.
    const QString password = QStringLiteral("Pw-Zq81-unique");
    const QString newPassword = QStringLiteral("Pw-Nw77-unique");
    const QString code = QStringLiteral("918273");
    const QString token = QStringLiteral("tok-5c1d-unique");
    const QByteArray cookieValue = "ck-77aa-unique";
    const QString invitationCode = QStringLiteral("inv-4f2e-unique");

    backend.scriptSignedInUser("u1", "Ann", "ann@example.org", token, QStringLiteral("o1"), "sid=" + cookieValue + "; Path=/");
    ServerAnswer signUp = ServerAnswer::json(
        200, {{"token", token.toStdString()},
              {"user", {{"id", "u1"}, {"email", "ann@example.org"}, {"name", "Ann"}, {"emailVerified", false},
                        {"createdAt", "2026-01-05T08:00:00Z"}, {"updatedAt", "2026-01-05T08:00:00Z"}}}});
    // The cookie is attached to the sign-up answer too, so both ways of receiving it are
    // exercised.
    signUp.setCookies = {"sid=" + cookieValue + "; Path=/"};
    backend.answer("POST", QStringLiteral("/auth/sign-up/email"), signUp);
    backend.answer("POST", QStringLiteral("/auth/email-otp/verify-email"),
                   ServerAnswer::json(200, {{"status", true}, {"token", token.toStdString()},
                                            {"user", FakeBackend::userJson("u1", "Ann", "ann@example.org")}}));
    // All answers carry the status or success flag their calls look for. Each flow has to succeed,
    // since one that stopped early would leave less text to search.
    backend.answer("POST", QStringLiteral("/auth/email-otp/reset-password"), ServerAnswer::json(200, {{"success", true}}));

    const auto signedUp = run(repository->signUp("ann@example.org", "Ann", password));
    const auto signedIn = run(repository->signIn("ann@example.org", password));
    ASSERT_TRUE(signedUp.isRight());
    ASSERT_TRUE(signedIn.isRight());
    ASSERT_TRUE(run(repository->verifyEmailOtp("ann@example.org", code)).isRight());
    ASSERT_TRUE(run(repository->resetPasswordWithOtp("ann@example.org", newPassword, code)).isRight());
    backend.answer("POST", QStringLiteral("/auth/organization/accept-invitation"), ServerAnswer::json(200, OrderedJson::object()));
    ASSERT_TRUE(run(repository->acceptInvitation(invitationCode)).isRight());

    // The search covers the log and also the text forms of the results and of the stored settings,
    // because any of these may be printed later.
    const QString texts = logText() + signedIn.right().toString() + signedUp.right().toString() + storedSettings().toString();
    for (const QString &secret : {password, newPassword, code, token, QString::fromLatin1(cookieValue), invitationCode})
        EXPECT_FALSE(texts.contains(secret)) << secret.toStdString();
    // They did go out, and came back.
    EXPECT_EQ(signedIn.right().token, token);
    // Guards against an empty victory: the new password must really be in the request body, or its
    // absence from the log would prove nothing.
    EXPECT_TRUE(backend.requests().to(QStringLiteral("/auth/email-otp/reset-password")).at(0).body.contains(newPassword.toUtf8()));
}

// The fake services' organisations answer the app's own gateway: each operation decodes, the
// backend's member rules refuse in the app's error kinds, and every change reaches the sync store.
TEST_F(AuthApiRepositoryTest, TheFakeServicesOrganisationsRoundTripThroughTheGateway)
{
    SyncServiceStore store;
    // Acts as the service for account u1 and keeps its rows in store. Once serve has connected it
    // to the fixture's backend, the repository's ordinary requests reach it, and store can be read
    // directly to see their effect.
    FakeOrganizations organizations(store, "u1");
    organizations.serve(backend);
    // A missing row becomes a null value, so a comparison fails instead of dereferencing nothing.
    // The return type is deduced without a reference, so the role is copied out before the
    // temporary row is gone.
    const auto role = [&](const char *memberId) { return store.row("member", memberId).value_or(nlohmann::json())["role"]; };

    const auto created = run(repository->createOrganization("Garden Club", "garden-club", true));
    ASSERT_TRUE(created.isRight());
    EXPECT_EQ(created.right().name, QStringLiteral("Garden Club"));
    EXPECT_TRUE(created.right().doesVerification);
    EXPECT_EQ(store.row("organization", created.right().id.toStdString()).value_or(nlohmann::json())["slug"], "garden-club");
    // The slug alone clashes: the second call differs in its verification flag and is still
    // refused.
    EXPECT_TRUE(failedWith<SlugAlreadyExistsError>(run(repository->createOrganization("Garden Club", "garden-club", false))));

    // Only the name is given. The verification flag must come back as it was, not reset by the
    // omitted argument.
    const auto renamed = run(repository->updateOrganization("org-school", QStringLiteral("Riverside Academy"), std::nullopt));
    ASSERT_TRUE(renamed.isRight());
    EXPECT_EQ(renamed.right().name, QStringLiteral("Riverside Academy"));
    EXPECT_TRUE(renamed.right().doesVerification);

    EXPECT_TRUE(run(repository->inviteMember("new@example.org", "org-school", "member")).isRight());
    // The same address is refused even with another role, so an invitation is matched by email and
    // organisation.
    EXPECT_TRUE(failedWith<AlreadyInvitedError>(run(repository->inviteMember("new@example.org", "org-school", "admin"))));
    EXPECT_TRUE(failedWith<CannotInviteToDefaultOrgError>(run(repository->inviteMember("x@example.org", "org-default", "member"))));

    EXPECT_TRUE(run(repository->updateMemberRole("member-school-petr", "org-school", MemberRole::admin)).isRight());
    EXPECT_EQ(role("member-school-petr"), "admin");
    EXPECT_TRUE(failedWith<MemberDeletePermissionError>(run(repository->removeMember("member-school-jan", "org-school"))));
    // The member is named by email here and by row id in the call above; removeMember takes
    // either, and the row that vanishes is member-school-eva.
    EXPECT_TRUE(run(repository->removeMember("eva@example.com", "org-school")).isRight());
    EXPECT_FALSE(store.row("member", "member-school-eva").has_value());

    // Checked before accepting, so that the bucket's later presence can only come from the
    // accepted invitation.
    EXPECT_FALSE(store.snapshot("u1", {}).ops.contains("org:org-farm"));
    EXPECT_TRUE(failedWith<InvitationNotFoundError>(run(repository->acceptInvitation("no-such-code"))));
    EXPECT_TRUE(run(repository->acceptInvitation(FakeOrganizations::knownInvitationId)).isRight());
    // Accepting uses the invitation up: a second attempt gets the same error as an unknown code.
    EXPECT_TRUE(failedWith<InvitationNotFoundError>(run(repository->acceptInvitation(FakeOrganizations::knownInvitationId))));
    // Now a member of the farm: its bucket streams to the account, and its owner stays out of reach.
    EXPECT_TRUE(store.snapshot("u1", {}).ops.contains("org:org-farm"));
    EXPECT_TRUE(failedWith<MemberUpdatePermissionError>(run(repository->updateMemberRole("member-farm-lucie", "org-farm", MemberRole::member))));

    // Kept for last, as it changes who owns the organisation that the earlier steps rely on. Two
    // rows change together: the new owner rises from admin, and the previous one drops to admin.
    EXPECT_TRUE(run(repository->transferOwnership("member-school-petr", "org-school")).isRight());
    EXPECT_EQ(role("member-school-petr"), "owner");
    EXPECT_EQ(role("member-school-jan"), "admin");
}

// The walks of refused uploads: the fake backend refuses what it is told to, then applies again.
TEST(FakeServicesUploads, UploadsAreRefusedOnRequest)
{
    SyncServiceStore store;
    FakeOrganizations organizations(store, "u1");
    const auto batch = [](const char *id, const char *name) {
        return nlohmann::json{{"batch", {{{"op", "PUT"}, {"table", "items"}, {"id", id}, {"data", {{"name", name}, {"organizationId", "org-default"}}}}}}};
    };
    // Puts a reply into one string: status, success, retryable. A key that is not in the body
    // prints as null, so "200 true null" is an applied upload and "400 null null" a refusal by
    // status alone.
    const auto answer = [&](const char *id, const char *name) {
        const FakeOrganizations::Reply reply = organizations.upload(batch(id, name));
        return std::to_string(reply.status) + " " + reply.body.value("success", nlohmann::json()).dump() + " " +
               reply.body.value("retryable", nlohmann::json()).dump();
    };
    // The count is used up by uploads: the first is refused, and the identical second one is
    // applied.
    organizations.refuseUploads({{"next", 1}});
    EXPECT_EQ(answer("i1", "Saw"), "200 false false");
    EXPECT_EQ(answer("i1", "Saw"), "200 true null");
    // With a status given, the refusal becomes an HTTP error rather than a 200 that says no, here
    // for exactly two uploads.
    organizations.refuseUploads({{"next", 2}, {"status", 400}});
    EXPECT_EQ(answer("i1", "Saw"), "400 null null");
    EXPECT_EQ(answer("i1", "Saw"), "400 null null");
    // This rule goes by row id and the next by text in the upload. Both stay in force together: i2
    // is refused for its id, i1 only while its name contains REFUSED.
    organizations.refuseUploads({{"row", "i2"}});
    organizations.refuseUploads({{"containing", "REFUSED"}});
    EXPECT_EQ(answer("i2", "Drill"), "200 false false");
    EXPECT_EQ(answer("i1", "Saw REFUSED"), "200 false false");
    EXPECT_EQ(answer("i1", "Saw"), "200 true null");
    organizations.refuseUploads({{"clear", true}});
    // Would have matched both rules, by id and by text, so its success shows that clear removed
    // the two of them.
    EXPECT_EQ(answer("i2", "Drill REFUSED"), "200 true null");
    EXPECT_EQ(store.row("items", "i2").value_or(nlohmann::json())["name"], "Drill REFUSED");
}

// The walks of a slow network: upload answers wait, the changes go in at once.
TEST(FakeServicesUploads, UploadAnswersAreHeldOnRequest)
{
    SyncServiceStore store;
    FakeOrganizations organizations(store, "u1");
    const nlohmann::json batch{{"batch", {{{"op", "PUT"}, {"table", "items"}, {"id", "i1"}, {"data", {{"name", "Saw"}, {"organizationId", "org-default"}}}}}}};
    // Without a request to hold, the delay is zero. It is only reported in the reply's held field,
    // so this test reads it and never waits.
    EXPECT_EQ(organizations.upload(batch).held, std::chrono::milliseconds(0));
    // Seconds may be fractional: 2.5 becomes 2500 ms in the replies below.
    EXPECT_EQ(organizations.holdUploads({{"seconds", 2.5}}).status, 200);
    // Makes the first held upload a refused one, which shows that refusals are delayed as well.
    // The count is then spent, so the next upload succeeds under the same delay.
    organizations.refuseUploads({{"next", 1}});
    EXPECT_EQ(organizations.upload(batch).held, std::chrono::milliseconds(2500));
    const FakeOrganizations::Reply held = organizations.upload(batch);
    EXPECT_EQ(held.held, std::chrono::milliseconds(2500));
    EXPECT_EQ(held.body.value("success", false), true);
    // The row is already stored although the reply is marked to wait, so a client can see the
    // change before its upload is answered.
    EXPECT_TRUE(store.row("items", "i1").has_value());
    // Text, a negative number and one far too large for a delay are each turned down with 400.
    for (const nlohmann::json &bad : {nlohmann::json{{"seconds", "soon"}}, nlohmann::json{{"seconds", -1}}, nlohmann::json{{"seconds", 1e30}}})
        EXPECT_EQ(organizations.holdUploads(bad).status, 400) << bad.dump();
    organizations.holdUploads({{"clear", true}});
    EXPECT_EQ(organizations.upload(batch).held, std::chrono::milliseconds(0));
}

} // namespace
