#pragma once

#include "support/sync_service/sync_service_store.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace testsupport {

// A loopback sync service on 127.0.0.1 at a random port, serving "sync/stream" and
// "write-checkpoint2.json" from a SyncServiceStore: each stream sends a checkpoint, the ops after
// the client's positions and the completion, then again whenever the store changes, with
// keepalives in between. Tokens must be accepted first. Every request is recorded. Responses can
// be scripted (status and body, stalls, chunking, a drop after some bytes). Stops when destroyed.
class FakeSyncService {
public:
    enum class Format {
        ndjson,           // application/x-ndjson
        bson,             // application/vnd.powersync.bson-stream
        parameterisedBson // NDJSON lines under the BSON type with a parameter (read as text)
    };

    // One scripted answer; unset fields serve normally.
    struct Script {
        std::optional<int> status{};  // with `body`, answered instead of the stream
        std::string body{};
        std::chrono::milliseconds stallBeforeHead{0};
        std::optional<size_t> dropAfterBytes{}; // the connection ends there
        std::optional<size_t> dropInLine{};     // ends halfway through this line (from 0)
        std::optional<std::pair<size_t, std::chrono::milliseconds>> stallAfterBytes{}; // silence mid-body
        std::vector<size_t> chunkSizes{};         // the body in pieces this size
        std::optional<std::string> rawBody{};     // sent as the whole body, then the stream ends
    };

    struct Request {
        std::string method;
        std::string target; // path and query as sent
        std::map<std::string, std::string> headers;
        std::string body;
    };

    explicit FakeSyncService(std::shared_ptr<SyncServiceStore> store = std::make_shared<SyncServiceStore>());
    ~FakeSyncService();
    FakeSyncService(const FakeSyncService &) = delete;
    FakeSyncService &operator=(const FakeSyncService &) = delete;

    // "http://127.0.0.1:<port>/"
    QString endpoint() const;
    SyncServiceStore &store() { return *m_store; }
    std::shared_ptr<SyncServiceStore> sharedStore() const { return m_store; }

    // Accepts "Token <token>" for `userId`; keepalives report the seconds left.
    void acceptToken(const std::string &token, const std::string &userId, std::int64_t expiresInSeconds = 3600);
    void revokeToken(const std::string &token);

    void setFormat(Format format);
    void setOpsPerLine(size_t count);
    void setKeepaliveInterval(std::chrono::milliseconds interval);
    // The next stream / write checkpoint requests take these answers, one each, in order.
    void scriptStream(Script script);
    void scriptCheckpoint(Script script);

    std::vector<Request> requests() const;
    size_t streamRequestCount() const;

private:
    struct Token {
        std::string userId;
        std::chrono::steady_clock::time_point expiresAt;
    };
    class StreamWriter;

    void record(const httplib::Request &request);
    // The user of the request's token, or nothing (the response is then a 401).
    std::optional<Token> authorise(const httplib::Request &request, httplib::Response &response);
    std::optional<Script> nextScript(std::deque<Script> &scripts);
    void stall(std::chrono::milliseconds duration) const;
    // Records the request, refuses an unknown token, takes the next script, stalls and answers as
    // it says; gives the token and the script when the request is still to be served.
    std::optional<std::pair<Token, Script>> admit(const httplib::Request &request, httplib::Response &response,
                                                  std::deque<Script> &scripts);
    void handleStream(const httplib::Request &request, httplib::Response &response);
    void handleCheckpoint(const httplib::Request &request, httplib::Response &response);

    std::shared_ptr<SyncServiceStore> m_store;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::shared_ptr<std::atomic<bool>> m_stopping = std::make_shared<std::atomic<bool>>(false);

    mutable std::mutex m_mutex;
    std::map<std::string, Token> m_tokens;
    Format m_format = Format::ndjson;
    size_t m_opsPerLine = 100;
    std::chrono::milliseconds m_keepalive{20000};
    std::deque<Script> m_streamScripts;
    std::deque<Script> m_checkpointScripts;
    std::vector<Request> m_requests;
};

} // namespace testsupport
