#include "support/backend/loopback_server.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testsupport {

ServerAnswer ServerAnswer::json(int status, const foundation::OrderedJson &value)
{
    ServerAnswer answer;
    answer.status = status;
    answer.body = foundation::toCompactUtf8(value);
    return answer;
}

ServerAnswer ServerAnswer::text(int status, QByteArray body, QByteArray contentType)
{
    ServerAnswer answer;
    answer.status = status;
    answer.body = std::move(body);
    answer.contentType = std::move(contentType);
    return answer;
}

ServerAnswer ServerAnswer::null()
{
    ServerAnswer answer;
    answer.body = "null";
    return answer;
}

ServerAnswer ServerAnswer::empty(int status)
{
    ServerAnswer answer;
    answer.status = status;
    // Together with the empty body this makes the server set no content at all, so no Content-Type
    // header goes out.
    answer.contentType.clear();
    return answer;
}

ServerAnswer ServerAnswer::redirect(int status, const QString &location)
{
    ServerAnswer answer = empty(status);
    answer.headers.append({"Location", location.toUtf8()});
    return answer;
}

// The mutex guards `stopping`; `port` is written before the thread starts and only read
// afterwards, so it is read without the lock.
struct LoopbackServer::State {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    mutable std::condition_variable stopped;
    bool stopping = false;
};

LoopbackServer::LoopbackServer(Handler handler) : m_state(std::make_unique<State>())
{
    State *state = m_state.get();
    RequestLog *log = &m_requests;
    // One request per connection: a client's idle keep-alive connection never holds up stopping.
    state->server.set_keep_alive_max_count(1);
    const httplib::Server::Handler serve = [this, log, handler](const httplib::Request &req, httplib::Response &res) {
        RecordedRequest recorded;
        recorded.method = QByteArray::fromStdString(req.method);
        recorded.path = QString::fromStdString(req.path);
        for (const auto &[name, value] : req.params) {
            if (!recorded.query.isEmpty())
                recorded.query += u'&';
            recorded.query += QString::fromStdString(name) + u'=' + QString::fromStdString(value);
        }
        for (const auto &[name, value] : req.headers)
            recorded.headers.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
        recorded.body = QByteArray::fromStdString(req.body);
        // Logged before the handler runs, so a test that holds the answer also finds its request
        // in the log.
        log->append(recorded);

        const ServerAnswer answer = handler(recorded);
        if (answer.headDelay.count() > 0 && !sleepFor(answer.headDelay))
            return;
        res.status = answer.status;
        for (const QByteArray &cookie : answer.setCookies)
            res.headers.emplace("Set-Cookie", cookie.toStdString());
        for (const auto &[name, value] : answer.headers)
            res.headers.emplace(name.toStdString(), value.toStdString());
        const std::string contentType = answer.contentType.toStdString();
        if (answer.chunkDelay.count() == 0) {
            if (!answer.body.isEmpty() || !contentType.empty())
                res.set_content(answer.body.toStdString(), contentType);
            return;
        }
        const std::string body = answer.body.toStdString();
        const int chunks = std::max(1, answer.bodyChunks);
        // Rounded up so that `chunks` pieces are enough: 10 bytes in 3 pieces give (10 + 2) / 3 =
        // 4, sent as 4, 4 and 2.
        const std::size_t piece = (body.size() + chunks - 1) / chunks;
        // httplib calls the provider after this function has returned, so the lambda keeps its own
        // copies of the body and the delay.
        res.set_content_provider(body.size(), contentType,
                                 [this, body, piece, delay = answer.chunkDelay](std::size_t offset, std::size_t, httplib::DataSink &sink) {
                                     if (!sleepFor(delay))
                                         return false;
                                     sink.write(body.data() + offset, std::min(piece, body.size() - offset));
                                     return true;
                                 });
    };
    // Every path of every method goes to the one handler (a route reads the request body first).
    const std::string anyPath = ".*";
    state->server.Get(anyPath, serve).Post(anyPath, serve).Put(anyPath, serve).Patch(anyPath, serve).Delete(anyPath, serve);
    state->port = state->server.bind_to_any_port("127.0.0.1");
    if (state->port <= 0)
        throw std::runtime_error("the loopback server could not bind a port");
    state->thread = std::thread([state] { state->server.listen_after_bind(); });
    // A client may connect as soon as the constructor returns, and the destructor may stop the
    // server at once, so both must find it running.
    while (!state->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer()
{
    {
        // The flag changes under the mutex so that a sleeper between its check and its wait cannot
        // miss the wake-up. Sleepers are woken before the join, which would otherwise last as long
        // as their delays.
        std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
    }
    m_state->stopped.notify_all();
    m_state->server.stop();
    if (m_state->thread.joinable())
        m_state->thread.join();
}

int LoopbackServer::port() const
{
    return m_state->port;
}

QString LoopbackServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_state->port);
}

bool LoopbackServer::sleepFor(std::chrono::milliseconds delay) const
{
    std::unique_lock lock(m_state->mutex);
    // wait_for() answers the predicate's value, so a spurious wake-up goes on waiting and a call
    // made after stopping returns false at once.
    return !m_state->stopped.wait_for(lock, delay, [this] { return m_state->stopping; });
}

} // namespace testsupport
