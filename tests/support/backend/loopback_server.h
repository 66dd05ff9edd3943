#pragma once

#include "support/backend/recorded_request.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>

namespace testsupport {

// What a loopback server answers to one request.
struct ServerAnswer {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    // Each becomes a Set-Cookie line of its own.
    QList<QByteArray> setCookies;
    QList<std::pair<QByteArray, QByteArray>> headers;
    // Waited before the status line and headers go out (a late head).
    std::chrono::milliseconds headDelay{0};
    // When not zero the body goes out in `bodyChunks` pieces with this wait before each (a slow
    // body after a prompt head).
    std::chrono::milliseconds chunkDelay{0};
    int bodyChunks = 1;

    static ServerAnswer json(int status, const foundation::OrderedJson &value);
    static ServerAnswer text(int status, QByteArray body, QByteArray contentType = "text/plain");
    // The JSON text "null", as the backend answers when no one is signed in.
    static ServerAnswer null();
    static ServerAnswer empty(int status = 200);
    static ServerAnswer redirect(int status, const QString &location);
};

// An HTTP server on 127.0.0.1 at a port the system picks, answering every request through one
// handler on the server's own threads and recording each request first. It stops itself (and
// cuts every delay short) when destroyed. The base of the fake backend and of the fake sync
// service, which add the answers of their endpoints.
class LoopbackServer {
public:
    using Handler = std::function<ServerAnswer(const RecordedRequest &)>;

    explicit LoopbackServer(Handler handler);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;

    int port() const;
    // "http://127.0.0.1:<port>".
    QString baseUrl() const;
    const RequestLog &requests() const { return m_requests; }
    RequestLog &requests() { return m_requests; }

    // Waits `delay` unless the server stops first; answers false when it stopped.
    bool sleepFor(std::chrono::milliseconds delay) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
    RequestLog m_requests;
};

} // namespace testsupport
