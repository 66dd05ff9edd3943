/*
 * Exercises the cookie-keeping HTTP client and its jar file against a scripted local server. A
 * typical test queues answers, sends requests through the fixture's get() and then reads what the
 * server recorded and what the client logged. Recorded requests are in order of arrival, so at(1)
 * is the second one sent. An answerOnce is used up by one request before the standing answer takes
 * over. Building the clients anew over the same folder stands for a restart of the application.
 */
#include "backend_fixture.h"

#include "tovrik/core/timeout_exception.h"
#include "tovrik/infrastructure/backend/http/persistent_cookie_jar.h"
#include "support/write_failures.h"

#include <QTemporaryDir>

#include <QDir>
#include <QFile>

#include <sys/stat.h>

using namespace testsupport;
using tovrik::HttpResponse;

namespace {

const QString kPath = QStringLiteral("/auth/get-session");

// Gives the permission bits without the file type, and 0 if the file cannot be examined, so a
// missing file fails a comparison with 0600 or 0700.
unsigned modeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? unsigned(info.st_mode & 0777) : 0u;
}

// Each list element becomes a Set-Cookie line of its own. The body {"ok":true} is 11 bytes long, a
// number that the log check for failed requests spells out.
ServerAnswer settingCookies(int status, QList<QByteArray> cookies)
{
    ServerAnswer answer = ServerAnswer::json(status, {{"ok", true}});
    answer.setCookies = std::move(cookies);
    return answer;
}

} // namespace

TEST_F(BackendFixture, FirstRequestCarriesOriginAndNoCookie)
{
    backend.answer("GET", kPath, ServerAnswer::json(200, {{"ok", true}}));
    get(kPath);
    const RecordedRequest request = backend.requests().all().at(0);
    EXPECT_EQ(request.header("Origin"), backend.baseUrl().toUtf8());
    EXPECT_FALSE(request.header("Cookie").has_value());
    EXPECT_TRUE(lines().contains("debug: [CookieHttpClient] No cookies to send for /auth/get-session"));
    EXPECT_TRUE(lines().contains("debug: [CookieHttpClient] GET /auth/get-session → 200"));
}

TEST_F(BackendFixture, EveryCookieOfAnAnswerIsStoredEvenFromAnErrorAndSentByNameInTheLog)
{
    // The first answer is a 500 that sets two cookies and the second a plain 200, so the second
    // request shows whether cookies from an error answer were kept.
    backend.answerOnce("GET", kPath, settingCookies(500, {"a=1; Path=/", "b=2; Path=/; HttpOnly"}));
    backend.answer("GET", kPath, ServerAnswer::json(200, {{"ok", true}}));

    const HttpResponse failed = get(kPath);
    EXPECT_EQ(failed.statusCode, 500);
    get(kPath);

    EXPECT_EQ(backend.requests().all().at(1).header("Cookie"), QByteArray("a=1; b=2"));
    const QStringList log = lines();
    EXPECT_TRUE(log.contains("debug: [CookieHttpClient] Saved cookie: a from /auth/get-session"));
    EXPECT_TRUE(log.contains("debug: [CookieHttpClient] Saved cookie: b from /auth/get-session"));
    EXPECT_TRUE(log.contains("debug: [CookieHttpClient] Sending cookies: a, b for /auth/get-session"));
    EXPECT_TRUE(log.contains("error: [CookieHttpClient] GET /auth/get-session failed\nStatus: 500\nBody: 11 bytes"));
    // The log may name cookies but not show their values. The displayed text is searched too,
    // since it includes the errors and stack traces that lines() leaves out.
    EXPECT_FALSE(logText().contains("a=1"));
    EXPECT_FALSE(logText().contains("b=2"));
}

TEST_F(BackendFixture, CookiesOutliveTheClientAndClearingEmptiesMemoryAndDisk)
{
    // An expiry in the past is ignored: the cookie stays until replaced or cleared.
    backend.answerOnce("GET", kPath, settingCookies(200, {"session=s3cr3t; Path=/; Expires=Thu, 01 Jan 1970 00:00:00 GMT"}));
    backend.answer("GET", kPath, ServerAnswer::json(200, {{"ok", true}}));
    get(kPath);

    // The new client shares only the folder with the old one, so the cookie in its first request
    // must have come from the jar file.
    http->close();
    makeClients();
    get(kPath);
    EXPECT_EQ(backend.requests().all().at(1).header("Cookie"), QByteArray("session=s3cr3t"));

    const QString file = QDir(cookieFolder()).filePath(tovrik::PersistentCookieJar::kFileName);
    // Owner access only, for the file and its folder, because the jar holds the session in
    // readable form.
    EXPECT_EQ(modeOf(file), 0600);
    EXPECT_EQ(modeOf(cookieFolder()), 0700);

    // Clearing is checked twice: the third request, from the same client, shows that memory is
    // empty, and the fourth, from a client built afterwards, that nothing comes back from disk.
    await(http->clearCookies());
    EXPECT_FALSE(QFile::exists(file));
    get(kPath);
    EXPECT_FALSE(backend.requests().all().at(2).header("Cookie").has_value());
    EXPECT_TRUE(lines().contains("debug: [CookieHttpClient] All cookies cleared"));

    makeClients();
    get(kPath);
    EXPECT_FALSE(backend.requests().all().at(3).header("Cookie").has_value());
}

// A jar file the disk refuses stays as it was (the session it holds survives), nothing is left
// beside it, and the cookie is kept in memory; the next change writes the whole jar.
TEST(PersistentCookieJarTest, AFileTheDiskRefusesKeepsTheStoredSession)
{
    QTemporaryDir dir;
    tovrik::PersistentCookieJar jar(dir.path(), nullptr);
    jar.save({.name = "session", .value = "s1", .domain = "example.com", .path = "/"});
    const QString file = dir.filePath(tovrik::PersistentCookieJar::kFileName);
    const QByteArray before = testsupport::fileBytes(file);
    ASSERT_FALSE(before.isEmpty());
    for (const testsupport::WriteFailure &failure : testsupport::writeFailures()) {
        SCOPED_TRACE(failure.name);
        // The fault lasts for one round of the loop, so the save after the loop meets a working
        // disk again.
        foundation::ScopedFileWriteFault fault(failure.cause, failure.acceptedBytes);
        try {
            // The value is made as long as the failure case asks, so that the write is large
            // enough to reach the point where the fault strikes.
            jar.save({.name = "other", .value = QString(failure.fileBytes, u'v'), .domain = "example.com", .path = "/"});
            ADD_FAILURE() << "saved";
        } catch (const foundation::FileWriteError &error) {
            EXPECT_EQ(error.cause(), failure.cause);
        }
        EXPECT_EQ(testsupport::fileBytes(file), before);
        EXPECT_EQ(testsupport::namesIn(dir.path()), QStringList{tovrik::PersistentCookieJar::kFileName});
    }
    // No save of "other" reached the disk, so finding it in the file now proves that the jar kept
    // it in memory and writes all its cookies, not only the changed one.
    jar.save({.name = "session", .value = "s2", .domain = "example.com", .path = "/"});
    EXPECT_TRUE(testsupport::fileBytes(file).contains("s2"));
    EXPECT_TRUE(testsupport::fileBytes(file).contains("other"));
}

TEST_F(BackendFixture, ACookieReplacesTheOneInItsSlotAndGoesOnlyWhereItsPathAndDomainMatch)
{
    // Of the three cookies only s can come back: t is meant for /other, and u names a domain that
    // is not the server's. The second answer sets s again with the same path, so it replaces the
    // old value, and the third request carries s=new alone.
    backend.answerOnce("GET", kPath, settingCookies(200, {"s=old; Path=/auth", "t=1; Path=/other", "u=1; Domain=example.org"}));
    backend.answerOnce("GET", kPath, settingCookies(200, {"s=new; Path=/auth"}));
    backend.answer("GET", kPath, ServerAnswer::json(200, {}));
    get(kPath);
    get(kPath);
    get(kPath);
    EXPECT_EQ(backend.requests().all().at(2).header("Cookie"), QByteArray("s=new"));
    // The foreign domain is refused without repeating the line.
    EXPECT_TRUE(lines().contains(
        "warning: [CookieHttpClient] Failed to parse cookie: the cookie's domain does not cover the request host"));
}

TEST_F(BackendFixture, AnUnparsableCookieCostsOneWarningAndTheAnswerStillArrives)
{
    backend.answer("GET", kPath, settingCookies(200, {"no-pair-here"}));
    EXPECT_EQ(get(kPath).statusCode, 200);
    EXPECT_TRUE(lines().contains("warning: [CookieHttpClient] Failed to parse cookie: no name-value pair"));
    // The warning gives the reason but not the line itself, since an unparsable line may still
    // contain a session value.
    EXPECT_FALSE(logText().contains("no-pair-here"));
}

TEST_F(BackendFixture, ARandomJarFileStartsEmptyWithAWarning)
{
    QDir().mkpath(cookieFolder());
    // Four ways to be unreadable: bytes that are not JSON, a cookie whose name is a number, an
    // array at the top, and an object where the list belongs. The first needs its explicit length
    // of 10, because it begins with a zero byte at which a plain C string would end.
    for (const QByteArray &garbage : {QByteArray("\x00\xff\x13garbage", 10), QByteArray("{\"cookies\":[{\"name\":1}]}"),
                                      QByteArray("[]"), QByteArray("{\"cookies\":{}}")}) {
        QFile file(QDir(cookieFolder()).filePath(tovrik::PersistentCookieJar::kFileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(garbage);
        file.close();
        // Log and requests are emptied each round, before the client that reads the file is built,
        // so that the warning and at(0) belong to this round.
        logger->clearHistory();
        backend.requests().clear();
        makeClients();
        backend.answer("GET", kPath, settingCookies(200, {"fresh=1"}));
        get(kPath);
        EXPECT_FALSE(backend.requests().all().at(0).header("Cookie").has_value());
        EXPECT_TRUE(lines().contains(
            "warning: [CookieHttpClient] Cookie store could not be read; starting with no cookies"));
        get(kPath);
        EXPECT_EQ(backend.requests().all().at(1).header("Cookie"), QByteArray("fresh=1"));
    }
}

TEST_F(BackendFixture, ASameOriginRedirectIsFollowedWithTheJarsCookiesOfItsPath)
{
    // One answer sets cookies for two paths, so each hop of the redirect must choose its own: root
    // for /auth/start, next for /next/page. Carrying the first hop's header over would send the
    // wrong one.
    backend.answerOnce("GET", kPath, settingCookies(200, {"root=1; Path=/auth", "next=2; Path=/next"}));
    backend.answer("GET", QStringLiteral("/auth/start"), ServerAnswer::redirect(302, QStringLiteral("/next/page")));
    ServerAnswer landing = ServerAnswer::json(200, {{"landed", true}});
    landing.setCookies = {"landed=3; Path=/"};
    backend.answer("GET", QStringLiteral("/next/page"), landing);
    get(kPath);

    const HttpResponse response = get(QStringLiteral("/auth/start"));
    EXPECT_EQ(response.statusCode, 200);
    // The response names the request that was answered last, so a caller can see where the
    // redirect ended.
    EXPECT_EQ(response.request.url.path(), QStringLiteral("/next/page"));
    const auto hops = backend.requests().all();
    ASSERT_EQ(hops.size(), 3);
    EXPECT_EQ(hops.at(1).header("Cookie"), QByteArray("root=1"));
    EXPECT_EQ(hops.at(2).header("Cookie"), QByteArray("next=2"));
    EXPECT_EQ(hops.at(2).header("Origin"), backend.baseUrl().toUtf8());
    EXPECT_TRUE(lines().contains("debug: [CookieHttpClient] Saved cookie: landed from /next/page"));
}

TEST_F(BackendFixture, ARedirectElsewhereIsReturnedAsReceivedAndTheOtherServerHearsNothing)
{
    // A second server on another port is another origin, although the host is the same.
    FakeBackend other;
    backend.answerOnce("GET", kPath, settingCookies(200, {"session=s3cr3t; Path=/"}));
    backend.answer("GET", QStringLiteral("/away"), ServerAnswer::redirect(302, other.baseUrl() + QStringLiteral("/steal")));
    get(kPath);

    const HttpResponse response = get(QStringLiteral("/away"));
    EXPECT_EQ(response.statusCode, 302);
    // Not even a request without cookies is sent: the caller gets the 302 and decides for itself.
    EXPECT_EQ(other.requests().size(), 0);
}

TEST_F(BackendFixture, RedirectsStopAfterFiveAndAPostTurnsIntoAGet)
{
    backend.answer("GET", QStringLiteral("/loop"), ServerAnswer::redirect(302, QStringLiteral("/loop")));
    EXPECT_EQ(get(QStringLiteral("/loop")).statusCode, 302);
    // The first request plus five followed redirects make six; the sixth answer, again a 302, is
    // handed back instead of raising an error.
    EXPECT_EQ(backend.requests().size(), 6);

    backend.requests().clear();
    // After a 303 the client asks for the new address with GET and drops the body, so the form's
    // JSON must not appear at /done.
    backend.answer("POST", QStringLiteral("/form"), ServerAnswer::redirect(303, QStringLiteral("/done")));
    backend.answer("GET", QStringLiteral("/done"), ServerAnswer::json(200, {}));
    tovrik::HttpRequest post{"POST", QUrl(backend.baseUrl() + "/form"), {}, "{\"x\":1}"};
    post.headers.set("Content-Type", "application/json");
    EXPECT_EQ(await(http->send(post)).statusCode, 200);
    const auto done = backend.requests().to(QStringLiteral("/done"), "GET");
    ASSERT_EQ(done.size(), 1);
    EXPECT_TRUE(done.at(0).body.isEmpty());
}

TEST_F(BackendFixture, OnlyAnExactNullBodyBecomesEmpty)
{
    // The comparison is byte for byte: "null" becomes empty, while "null " with a trailing space,
    // "NULL" and a null inside an object pass through unchanged.
    const struct {
        QByteArray body;
        QByteArray expected;
    } cases[] = {{"null", ""}, {"null ", "null "}, {"NULL", "NULL"}, {"{\"a\":null}", "{\"a\":null}"}};
    for (const auto &c : cases) {
        backend.answer("GET", kPath, ServerAnswer::text(200, c.body, "application/json"));
        EXPECT_EQ(get(kPath).body, c.expected) << c.body.toStdString();
    }
}

TEST_F(BackendFixture, ALateHeadTimesOutButASlowBodyAfterAPromptHeadArrives)
{
    http->close();
    // A limit of 300 ms for the head lies well below the 1500 ms delay of the late answer.
    makeClients({.headTimeout = std::chrono::milliseconds(300)});

    ServerAnswer late = ServerAnswer::json(200, {{"late", true}});
    late.headDelay = std::chrono::milliseconds(1500);
    backend.answer("GET", QStringLiteral("/late"), late);
    try {
        get(QStringLiteral("/late"));
        FAIL() << "a late head must time out";
    } catch (const tovrik::TimeoutException &e) {
        EXPECT_STREQ(e.what(), "Request timed out");
    }

    ServerAnswer slow = ServerAnswer::json(200, {{"slow", "body that streams in pieces"}});
    // Four pieces at 150 ms apart take longer than the 300 ms allowed for the head, so the body
    // arrives whole only if that limit stops counting once the head is in.
    slow.chunkDelay = std::chrono::milliseconds(150);
    slow.bodyChunks = 4;
    backend.answer("GET", QStringLiteral("/slow"), slow);
    EXPECT_EQ(get(QStringLiteral("/slow")).body, QByteArray("{\"slow\":\"body that streams in pieces\"}"));
}

TEST_F(BackendFixture, AnAnswerThatStopsMidBodyTimesOutWithTheWholeExchange)
{
    http->close();
    // The head limit of 10 seconds cannot strike in this test, so the timeout must come from the
    // 400 ms allowed for the whole exchange.
    makeClients({.headTimeout = std::chrono::milliseconds(10'000), .exchangeTimeout = std::chrono::milliseconds(400)});
    // The head comes at once; the body's first half only after half a minute.
    ServerAnswer stalled = ServerAnswer::json(200, {{"session", "a body that never finishes"}});
    stalled.chunkDelay = std::chrono::milliseconds(30'000);
    stalled.bodyChunks = 2;
    backend.answer("POST", QStringLiteral("/auth/sign-out"), stalled);
    tovrik::HttpRequest request{"POST", QUrl(backend.baseUrl() + "/auth/sign-out"), {}, {}};
    try {
        await(http->send(request), 5000);
        FAIL() << "a stalled body must time out";
    } catch (const tovrik::TimeoutException &e) {
        EXPECT_STREQ(e.what(), "Request timed out");
    }
}

// Closing the client (at sign-out, at exit) does not leave a request waiting for an answer that
// may never come: it fails, and the client lets go of it and of what waits on it.
TEST_F(BackendFixture, ClosingFailsARequestInFlightAndNothingOfItRunsAfterwards)
{
    ServerAnswer held = ServerAnswer::json(200, {{"late", true}});
    held.headDelay = std::chrono::milliseconds(60'000);
    backend.answer("POST", QStringLiteral("/data"), held);
    QFuture<HttpResponse> sent = http->send({"POST", QUrl(backend.baseUrl() + "/data"), {}, "{}"});
    // What waits on the answer holds the client, as the REST client's chains do.
    int settled = 0;
    // The continuation takes the future rather than its value, so it runs after a failure too;
    // with a value parameter Qt would skip it and settled would stay 0.
    const QFuture<void> after = sent.then([keep = http, &settled](const QFuture<HttpResponse> &) { ++settled; });
    ASSERT_TRUE(processEventsUntil([&] { return backend.requests().count("/data") == 1; }));
    // Emptied just before closing, so that the last check covers only what the client logs from
    // here on.
    logger->clearHistory();

    http->close();
    // Checked without turning the event loop in between: close() itself must settle the request,
    // as at exit the loop may not run again.
    ASSERT_TRUE(sent.isFinished());
    try {
        sent.result();
        FAIL() << "a request in flight must fail when the client closes";
    } catch (const tovrik::HttpClientException &e) {
        EXPECT_STREQ(e.what(), "The HTTP client was closed during the request");
    }

    const std::weak_ptr<tovrik::CookieHttpClient> client = http;
    // Drops the test's other references, including the REST client, which was built over the same
    // HTTP client. If the weak pointer has not expired after that, the closed request or its
    // continuation still holds the client.
    sent = {};
    http.reset();
    openapi.reset();
    drainEvents();
    EXPECT_EQ(settled, 1);
    EXPECT_TRUE(client.expired());
    EXPECT_TRUE(lines().isEmpty()) << lines().join(u'\n').toStdString();
}

TEST_F(BackendFixture, ARefusedConnectionIsASocketFailure)
{
    int closedPort = 0;
    {
        // The server lives only inside this block. Its port was free to bind a moment ago and has
        // no listener afterwards, so the connection is refused.
        LoopbackServer gone([](const RecordedRequest &) { return ServerAnswer::empty(); });
        closedPort = gone.port();
    }
    tovrik::HttpRequest request{"GET", QUrl(QStringLiteral("http://127.0.0.1:%1/auth/token").arg(closedPort)), {}, {}};
    EXPECT_THROW(await(http->send(request)), tovrik::SocketException);
}

TEST_F(BackendFixture, AFailedTlsHandshakeIsASocketFailure)
{
    // A plain HTTP server cannot speak TLS: the handshake fails.
    QUrl secure(backend.baseUrl() + "/auth/get-session");
    secure.setScheme(QStringLiteral("https"));
    // The same exception type as for a refused connection, so callers can treat both as the
    // backend being out of reach.
    EXPECT_THROW(await(http->send(tovrik::HttpRequest{"GET", secure, {}, {}})), tovrik::SocketException);
}
