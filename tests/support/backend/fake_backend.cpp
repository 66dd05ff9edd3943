/*
 * Answers HTTP requests from a script that tests can change while the server runs. Each request is
 * matched by method and path, and respond() tries the endpoint's queued one-time answers, then its
 * standing handler, then the fallback, and ends with a 404. One mutex guards the endpoints and the
 * fallback. The JSON builders supply the user and session bodies that scriptSignedInUser()
 * installs as standing answers.
 */
#include "support/backend/fake_backend.h"

namespace testsupport {

namespace {

QString endpointKey(const QByteArray &method, const QString &path)
{
    // For example "GET /auth/get-session"; the match is exact, including case.
    return QString::fromLatin1(method) + u' ' + path;
}

} // namespace

// The server's callback keeps this pointer, so the object must stay at its address while the
// server runs.
FakeBackend::FakeBackend()
    : m_server(std::make_unique<LoopbackServer>([this](const RecordedRequest &request) { return respond(request); }))
{
}

void FakeBackend::answer(const QByteArray &method, const QString &path, ServerAnswer answer)
{
    // The handler owns a copy of the answer and returns it for every request until replaced.
    handle(method, path, [answer](const RecordedRequest &) { return answer; });
}

void FakeBackend::answerOnce(const QByteArray &method, const QString &path, ServerAnswer answer)
{
    QMutexLocker lock(&m_mutex);
    // Creates the endpoint if needed. With no handler set, requests go on to the fallback once the
    // queue is empty.
    m_endpoints[endpointKey(method, path)].once.enqueue(std::move(answer));
}

void FakeBackend::handle(const QByteArray &method, const QString &path, Handler handler)
{
    QMutexLocker lock(&m_mutex);
    // Replaces the earlier handler but leaves queued one-time answers in place, and those still go
    // first.
    m_endpoints[endpointKey(method, path)].handler = std::move(handler);
}

void FakeBackend::setFallback(Handler handler)
{
    QMutexLocker lock(&m_mutex);
    m_fallback = std::move(handler);
}

ServerAnswer FakeBackend::respond(const RecordedRequest &request)
{
    // Copied out under the lock and called after it is released, so a handler can itself script
    // further answers.
    Handler handler;
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_endpoints.find(endpointKey(request.method, request.path));
        if (it != m_endpoints.end()) {
            // Oldest first: after two answerOnce() calls and one answer(), requests one and two
            // take the queued answers and the third gets the standing one.
            if (!it->once.isEmpty())
                return it->once.dequeue();
            handler = it->handler;
        }
        if (!handler)
            handler = m_fallback;
    }
    if (handler)
        return handler(request);
    return ServerAnswer::json(404, {{"code", "NOT_FOUND"}, {"message", "No such endpoint"}});
}

foundation::OrderedJson FakeBackend::userJson(const QString &id, const QString &name, const QString &email)
{
    return {{"id", id.toStdString()},
            {"name", name.toStdString()},
            {"email", email.toStdString()},
            {"emailVerified", true},
            {"image", nullptr},
            {"createdAt", "2026-01-05T08:00:00.000Z"},
            {"updatedAt", "2026-01-05T08:00:00.000Z"}};
}

foundation::OrderedJson FakeBackend::sessionJson(const QString &userId, const QString &token,
                                                 const std::optional<QString> &activeOrganizationId)
{
    foundation::OrderedJson session{{"id", "session-1"},
                                    {"expiresAt", "2026-02-05T08:00:00.000Z"},
                                    {"token", token.toStdString()},
                                    {"createdAt", "2026-01-05T08:00:00.000Z"},
                                    {"updatedAt", "2026-01-05T08:00:00.000Z"},
                                    {"ipAddress", "127.0.0.1"},
                                    {"userAgent", "tests"},
                                    {"userId", userId.toStdString()}};
    // The key is present either way; without an organization its value is JSON null.
    session["activeOrganizationId"] = activeOrganizationId ? foundation::OrderedJson(activeOrganizationId->toStdString())
                                                           : foundation::OrderedJson();
    return session;
}

void FakeBackend::scriptSignedInUser(const QString &userId, const QString &name, const QString &email, const QString &sessionToken,
                                     const std::optional<QString> &activeOrganizationId, const QByteArray &cookie)
{
    const foundation::OrderedJson user = userJson(userId, name, email);
    ServerAnswer signIn = ServerAnswer::json(
        200, {{"redirect", false}, {"token", sessionToken.toStdString()}, {"url", nullptr}, {"user", user}});
    // Only the sign-in answer sets the cookie; the session and sign-out answers don't.
    signIn.setCookies.append(cookie);
    answer("POST", QStringLiteral("/auth/sign-in/email"), signIn);
    answer("GET", QStringLiteral("/auth/get-session"),
           ServerAnswer::json(200, {{"session", sessionJson(userId, sessionToken, activeOrganizationId)}, {"user", user}}));
    answer("POST", QStringLiteral("/auth/sign-out"), ServerAnswer::json(200, {{"success", true}}));
}

} // namespace testsupport
