#pragma once

#include "support/backend/loopback_server.h"

#include <QHash>
#include <QMutex>
#include <QQueue>

#include <functional>
#include <memory>

namespace testsupport {

// The application's backend as the tests need it: a loopback server whose endpoints answer what
// the test scripted, recording every request. Per endpoint (method and path), answers queued with
// answerOnce() go first, one each; then the handler or fixed answer set with handle()/answer();
// an endpoint with nothing scripted answers 404 with the error code "NOT_FOUND". A fallback
// handler (setFallback) answers paths nothing else names, so a richer fake can serve the rest.
class FakeBackend {
public:
    using Handler = LoopbackServer::Handler;

    FakeBackend();

    QString baseUrl() const { return m_server->baseUrl(); }
    int port() const { return m_server->port(); }
    const RequestLog &requests() const { return m_server->requests(); }
    RequestLog &requests() { return m_server->requests(); }

    void answer(const QByteArray &method, const QString &path, ServerAnswer answer);
    void answerOnce(const QByteArray &method, const QString &path, ServerAnswer answer);
    void handle(const QByteArray &method, const QString &path, Handler handler);
    void setFallback(Handler handler);

    // Account answers of a signed-in user, in the backend's JSON forms.
    static foundation::OrderedJson userJson(const QString &id, const QString &name, const QString &email);
    static foundation::OrderedJson sessionJson(const QString &userId, const QString &token,
                                               const std::optional<QString> &activeOrganizationId);
    // Sign-in, get-session and sign-out answering for one user with the session cookie `cookie`
    // (a Set-Cookie value) on sign-in.
    void scriptSignedInUser(const QString &userId, const QString &name, const QString &email, const QString &sessionToken,
                            const std::optional<QString> &activeOrganizationId, const QByteArray &cookie);

private:
    ServerAnswer respond(const RecordedRequest &request);

    struct Endpoint {
        QQueue<ServerAnswer> once;
        Handler handler;
    };
    QMutex m_mutex;
    QHash<QString, Endpoint> m_endpoints;
    Handler m_fallback;
    // Last: it stops (and so stops calling respond()) before the scripts go.
    std::unique_ptr<LoopbackServer> m_server;
};

} // namespace testsupport
