/*
 * Runs an httplib server on its own thread and answers the stream and write checkpoint requests of
 * a sync client. Each request first passes admit(), which may answer it alone; a stream request
 * then gets a StreamWriter, whose next() httplib calls until it returns false or marks the body
 * done. The writer works in rounds: take a snapshot of the store, send it one line per call, then
 * wait for a new store version or send a keepalive. Test code and httplib's threads share tokens,
 * settings, scripts and recorded requests under m_mutex, while m_stopping ends waits at shutdown.
 */
#include "support/sync_service/fake_sync_service.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <thread>
#include <utility>

namespace testsupport {

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

const char kUnauthorised[] = R"({"error":{"code":"PSYNC_S2106","description":"Authentication required"}})";

std::string contentType(FakeSyncService::Format format)
{
    switch (format) {
    case FakeSyncService::Format::ndjson:
        return "application/x-ndjson";
    case FakeSyncService::Format::bson:
        return "application/vnd.powersync.bson-stream";
    case FakeSyncService::Format::parameterisedBson:
        return "application/vnd.powersync.bson-stream; charset=utf-8";
    }
    return {};
}

} // namespace

// Writes one stream: what is new in the store, else a keepalive, shaped by the script.
class FakeSyncService::StreamWriter {
public:
    // Settings, token and script are held as copies, so later setter calls reach only streams
    // opened afterwards. At least one op per line is forced: with 0, nextChange() would repeat an
    // empty line without ever advancing.
    StreamWriter(FakeSyncService &service, Token token, std::map<std::string, std::int64_t> positions, Script script, Format format,
                 size_t opsPerLine, std::chrono::milliseconds keepalive)
        : m_service(service), m_stopping(service.m_stopping), m_token(std::move(token)), m_positions(std::move(positions)),
          m_script(std::move(script)), m_format(format), m_opsPerLine(std::max<size_t>(1, opsPerLine)), m_keepalive(keepalive)
    {
    }

    // True asks httplib to call again, even when nothing was written; false breaks the connection
    // off.
    bool next(httplib::DataSink &sink)
    {
        if (*m_stopping)
            return false;
        // A raw body goes through write() directly, so chunk sizes, stalls and the byte limit
        // apply to it but dropInLine does not. Only a complete body is marked done; a cut one
        // lacks the closing chunk, so the client can tell it from a normal end.
        if (m_script.rawBody) {
            const bool ok = write(*m_script.rawBody, sink);
            if (ok)
                sink.done();
            return ok;
        }
        // One line per call, encoded as it is sent, as a service streams what it reads.
        if (m_outgoing)
            return writeLine(nextChange(), sink);
        SyncServiceStore &store = *m_service.m_store;
        if (!m_sentVersion || store.version() != *m_sentVersion) {
            // The sent version is the snapshot's own, not the one compared above: a change landing
            // between the two is already in the snapshot and must not start another round. The
            // first round runs even on an empty store, because m_sentVersion is still unset.
            m_outgoing = std::make_unique<Outgoing>(store.snapshot(m_token.userId, m_positions));
            m_sentVersion = m_outgoing->snapshot.version;
            return true;
        }
        store.waitForChange(*m_sentVersion, m_keepalive, [this] { return bool(*m_stopping); });
        if (*m_stopping)
            return false;
        if (store.version() != *m_sentVersion)
            return true; // sent on the next call
        // Whole seconds, cut towards zero: 90.7 seconds left are reported as 90.
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(m_token.expiresAt - Clock::now()).count();
        return writeLine(encode({{"keepalive", {{"token_expires_in", left}}}}), sink);
    }

private:
    // BSON documents begin with their own length and need no separator; text lines need the
    // newline. parameterisedBson takes the text branch, so only its content type differs from
    // ndjson.
    std::string encode(const Json &line) const
    {
        if (m_format == Format::bson) {
            const std::vector<std::uint8_t> bytes = Json::to_bson(line);
            return std::string(bytes.begin(), bytes.end());
        }
        return line.dump() + "\n";
    }

    // What is new in the store: its checkpoint, the ops of each bucket in lines, the completion.
    struct Outgoing {
        // The iterator must come from the member, not from the parameter that was moved away, so
        // `snapshot` has to stay declared before `bucket`. A copy of this struct would still point
        // into the old map, hence one instance behind a unique_ptr.
        explicit Outgoing(SyncServiceStore::Snapshot taken) : snapshot(std::move(taken)), bucket(snapshot.ops.begin()) {}
        SyncServiceStore::Snapshot snapshot;
        decltype(snapshot.ops)::const_iterator bucket;
        size_t first = 0; // the bucket's next op
        bool checkpointSent = false;
    };

    // The next line of the changes being sent; the last one ends them.
    std::string nextChange()
    {
        Outgoing &outgoing = *m_outgoing;
        const SyncServiceStore::Snapshot &snapshot = outgoing.snapshot;
        if (!outgoing.checkpointSent) {
            outgoing.checkpointSent = true;
            Json buckets = Json::array();
            for (const auto &bucket : snapshot.buckets)
                buckets.push_back({{"name", bucket.name}, {"priority", bucket.priority}, {"count", bucket.count}});
            return encode({{"checkpoint", {{"op_id", std::to_string(snapshot.opId)}, {"buckets", buckets}}}});
        }
        // Resumes where the previous call stopped. With 250 new ops and 100 per line, three calls
        // send [0, 100), [100, 200) and [200, 250); the fourth finds `first` at the end and moves
        // to the next bucket with `first` back at 0.
        for (; outgoing.bucket != snapshot.ops.end(); ++outgoing.bucket, outgoing.first = 0) {
            const auto &[bucket, ops] = *outgoing.bucket;
            // Holds for a finished bucket and also for one without new ops, which snapshot() lists
            // with an empty vector; such a bucket gets no line.
            if (outgoing.first >= ops.size())
                continue;
            const size_t end = std::min(ops.size(), outgoing.first + m_opsPerLine);
            const size_t first = std::exchange(outgoing.first, end);
            // The position moves once the bucket's last line is built. The next snapshot() is
            // taken from these positions, so ops already sent on this stream are not repeated.
            if (end == ops.size())
                m_positions[bucket] = ops.back()->opId;
            if (m_format == Format::ndjson)
                return opsText(bucket, ops, first, end);
            Json list = Json::array();
            for (size_t i = first; i < end; ++i) {
                const SyncServiceStore::Op &op = *ops[i];
                Json entry{{"op_id", std::to_string(op.opId)}, {"op", op.op}, {"table", op.table}, {"id", op.id}};
                if (op.op == "PUT")
                    entry["data"] = op.data;
                list.push_back(std::move(entry));
            }
            return encode({{"ops", {{"bucket", bucket}, {"ops", list}}}});
        }
        const std::string complete = encode({{"checkpoint_complete", {{"op_id", std::to_string(snapshot.opId)}}}});
        // The line is built before this because `snapshot` refers into *m_outgoing, which is gone
        // after the reset. A null m_outgoing sends next() back to comparing versions.
        m_outgoing.reset();
        return complete;
    }

    // The text line of ops [first, end) of a bucket, as encode() writes it (keys sorted), with
    // each row's text written once by the store instead of again for every stream.
    static std::string opsText(const std::string &bucket, const std::vector<std::shared_ptr<const SyncServiceStore::Op>> &ops,
                               size_t first, size_t end)
    {
        // Must stay equal to what dump() gives for the same object, whose keys come out sorted:
        // data, id, op, op_id, table. A PUT reads
        // {"data":{"n":1},"id":"a","op":"PUT","op_id":"7","table":"t"}, and a DELETE has no data
        // key. Strings pass through Json for quoting and escaping; the op id is only digits.
        std::string text = R"({"ops":{"bucket":)" + Json(bucket).dump() + R"(,"ops":[)";
        for (size_t i = first; i < end; ++i) {
            const SyncServiceStore::Op &op = *ops[i];
            if (i != first)
                text += ',';
            text += '{';
            if (op.op == "PUT")
                text += R"("data":)" + op.dataText + ',';
            text += R"("id":)" + Json(op.id).dump() + R"(,"op":)" + Json(op.op).dump() + R"(,"op_id":")" + std::to_string(op.opId) +
                    R"(","table":)" + Json(op.table).dump() + '}';
        }
        return text + "]}}\n";
    }

    bool writeLine(const std::string &line, httplib::DataSink &sink)
    {
        if (m_script.dropInLine && m_lines++ == *m_script.dropInLine) {
            write(line.substr(0, line.size() / 2), sink);
            return false;
        }
        return write(line, sink);
    }

    // False means the connection has to end, either because the sink failed or because the
    // scripted limit is reached. The chunk sizes start over with each call, while m_written runs
    // on across the whole stream.
    bool write(const std::string &bytes, httplib::DataSink &sink)
    {
        size_t at = 0;
        size_t piece = 0;
        while (at < bytes.size()) {
            size_t size = bytes.size() - at;
            // Sizes {3, 5} split 10 bytes into 3, 5 and 2. A size of 0 counts as 1, since the loop
            // would otherwise make no progress.
            if (!m_script.chunkSizes.empty())
                size = std::min(size, std::max<size_t>(1, m_script.chunkSizes[piece++ % m_script.chunkSizes.size()]));
            // With a limit of 100 and 80 bytes written, a 50-byte line is cut to 20, and the next
            // turn of the loop returns false.
            if (m_script.dropAfterBytes) {
                if (m_written >= *m_script.dropAfterBytes)
                    return false;
                size = std::min(size, *m_script.dropAfterBytes - m_written);
            }
            // Shortens the piece so that the silence begins exactly at the scripted byte. With a
            // threshold of 0 nothing is shortened and the stall follows the first piece.
            if (m_script.stallAfterBytes && !m_stalled && m_written < m_script.stallAfterBytes->first)
                size = std::min(size, m_script.stallAfterBytes->first - m_written);
            if (!sink.write(bytes.data() + at, size))
                return false;
            m_written += size;
            at += size;
            if (m_script.stallAfterBytes && !m_stalled && m_written >= m_script.stallAfterBytes->first) {
                m_stalled = true;
                m_service.stall(m_script.stallAfterBytes->second);
            }
            if (!m_script.chunkSizes.empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(5)); // so that the pieces arrive apart
        }
        // Covers a line that ends exactly on the limit, where the loop finishes without seeing it.
        return !(m_script.dropAfterBytes && m_written >= *m_script.dropAfterBytes);
    }

    // A plain reference, so the service must outlive the writer; the destructor's join() waits for
    // the streams still running.
    FakeSyncService &m_service;
    std::shared_ptr<std::atomic<bool>> m_stopping;
    Token m_token;
    std::map<std::string, std::int64_t> m_positions;
    Script m_script;
    Format m_format;
    size_t m_opsPerLine;
    std::chrono::milliseconds m_keepalive;
    std::optional<std::uint64_t> m_sentVersion;
    std::unique_ptr<Outgoing> m_outgoing;
    // Counts body bytes as handed to the sink, without the chunk framing that httplib adds.
    size_t m_written = 0;
    size_t m_lines = 0;
    bool m_stalled = false;
};

FakeSyncService::FakeSyncService(std::shared_ptr<SyncServiceStore> store)
    : m_store(std::move(store)), m_server(std::make_unique<httplib::Server>())
{
    // An idle kept-alive connection occupies a worker for about this many seconds, which would
    // otherwise lengthen the join in the destructor.
    m_server->set_keep_alive_timeout(1);
    m_server->Post("/sync/stream", [this](const httplib::Request &request, httplib::Response &response) { handleStream(request, response); });
    m_server->Get("/write-checkpoint2.json",
                  [this](const httplib::Request &request, httplib::Response &response) { handleCheckpoint(request, response); });
    // Binding happens before the thread starts, so the port is known when the constructor returns
    // and a failure throws while there is no thread to join.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("the fake sync service could not bind a port");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // A stop() that came before the server runs would be lost, and the destructor would then
    // wait for ever on a server that never stops.
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeSyncService::~FakeSyncService()
{
    *m_stopping = true;
    // The flag has to be set first: join() returns only after running handlers have ended, and a
    // stalled or waiting stream ends early only when it sees the flag.
    m_server->stop();
    m_thread.join();
}

QString FakeSyncService::endpoint() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}

void FakeSyncService::acceptToken(const std::string &token, const std::string &userId, std::int64_t expiresInSeconds)
{
    std::lock_guard lock(m_mutex);
    m_tokens[token] = Token{userId, Clock::now() + std::chrono::seconds(expiresInSeconds)};
}

// Affects later requests only; an open stream carries its own copy of the token and goes on.
void FakeSyncService::revokeToken(const std::string &token)
{
    std::lock_guard lock(m_mutex);
    m_tokens.erase(token);
}

void FakeSyncService::setFormat(Format format)
{
    std::lock_guard lock(m_mutex);
    m_format = format;
}

void FakeSyncService::setOpsPerLine(size_t count)
{
    std::lock_guard lock(m_mutex);
    m_opsPerLine = count;
}

void FakeSyncService::setKeepaliveInterval(std::chrono::milliseconds interval)
{
    std::lock_guard lock(m_mutex);
    m_keepalive = interval;
}

void FakeSyncService::scriptStream(Script script)
{
    std::lock_guard lock(m_mutex);
    m_streamScripts.push_back(std::move(script));
}

void FakeSyncService::scriptCheckpoint(Script script)
{
    std::lock_guard lock(m_mutex);
    m_checkpointScripts.push_back(std::move(script));
}

std::vector<FakeSyncService::Request> FakeSyncService::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

// Refused requests count as well, because admit() records before it checks the token.
size_t FakeSyncService::streamRequestCount() const
{
    std::lock_guard lock(m_mutex);
    return size_t(std::count_if(m_requests.begin(), m_requests.end(), [](const Request &r) { return r.target == "/sync/stream"; }));
}

void FakeSyncService::record(const httplib::Request &request)
{
    Request recorded{request.method, request.target, {}, request.body};
    for (const auto &[name, value] : request.headers) {
        std::string key = name;
        // Header names are case-insensitive in HTTP, so tests can look them up in lower case. The
        // unsigned char matters: std::tolower is undefined for negative values.
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        recorded.headers[key] = value;
    }
    std::lock_guard lock(m_mutex);
    m_requests.push_back(std::move(recorded));
}

std::optional<FakeSyncService::Token> FakeSyncService::authorise(const httplib::Request &request, httplib::Response &response)
{
    const std::string authorization = request.get_header_value("Authorization");
    const std::string prefix = "Token ";
    {
        std::lock_guard lock(m_mutex);
        // Matches only at the very start and in this exact case. The token is returned as a copy,
        // since revokeToken() may erase the entry once the lock is released.
        if (authorization.rfind(prefix, 0) == 0) {
            auto found = m_tokens.find(authorization.substr(prefix.size()));
            if (found != m_tokens.end())
                return found->second;
        }
    }
    response.status = 401;
    response.set_content(kUnauthorised, "application/json");
    return std::nullopt;
}

// `scripts` is one of the two member queues, both guarded by m_mutex. The lock is taken here and
// not in admit(), which would otherwise hold it through a stall.
std::optional<FakeSyncService::Script> FakeSyncService::nextScript(std::deque<Script> &scripts)
{
    std::lock_guard lock(m_mutex);
    if (scripts.empty())
        return std::nullopt;
    Script script = std::move(scripts.front());
    scripts.pop_front();
    return script;
}

// Sleeps in short steps so that destroying the service does not wait out a long scripted stall.
void FakeSyncService::stall(std::chrono::milliseconds duration) const
{
    const auto until = Clock::now() + duration;
    while (!*m_stopping && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

std::optional<std::pair<FakeSyncService::Token, FakeSyncService::Script>> FakeSyncService::admit(const httplib::Request &request,
                                                                                                   httplib::Response &response,
                                                                                                   std::deque<Script> &scripts)
{
    record(request);
    const std::optional<Token> token = authorise(request, response);
    if (!token)
        return std::nullopt;
    // Reached only with an accepted token, so a 401 leaves the queue untouched. An empty queue
    // gives a default Script, which serves normally.
    Script script = nextScript(scripts).value_or(Script{});
    stall(script.stallBeforeHead);
    if (script.status) {
        response.status = *script.status;
        response.set_content(script.body, "application/json");
        return std::nullopt;
    }
    return std::make_pair(*token, std::move(script));
}

void FakeSyncService::handleStream(const httplib::Request &request, httplib::Response &response)
{
    const auto admitted = admit(request, response, m_streamScripts);
    if (!admitted)
        return;
    const auto &[token, script] = *admitted;

    std::map<std::string, std::int64_t> positions;
    // With exceptions turned off, a malformed body parses to a discarded value that is no object.
    // The positions then stay empty and the stream starts from the first op.
    const Json body = Json::parse(request.body, nullptr, false);
    if (body.is_object() && body.contains("buckets") && body["buckets"].is_array()) {
        for (const Json &bucket : body["buckets"]) {
            // A missing key yields null here, which is no string, so the entry is skipped. An
            // `after` of "12" asks for ops from 13 on.
            if (bucket.is_object() && bucket.value("name", Json()).is_string() && bucket.value("after", Json()).is_string())
                positions[bucket["name"].get<std::string>()] = std::stoll(bucket["after"].get<std::string>());
        }
    }
    Format format;
    size_t opsPerLine;
    std::chrono::milliseconds keepalive;
    {
        std::lock_guard lock(m_mutex);
        format = m_format;
        opsPerLine = m_opsPerLine;
        keepalive = m_keepalive;
    }
    // httplib runs the provider after this handler has returned, when `admitted` is gone, so the
    // writer owns copies and the lambda keeps it alive. It is shared because a std::function needs
    // a copyable callable.
    auto writer = std::make_shared<StreamWriter>(*this, token, std::move(positions), script, format, opsPerLine, keepalive);
    response.set_chunked_content_provider(contentType(format), [writer](size_t, httplib::DataSink &sink) { return writer->next(sink); });
}

// Of a script only the status, body and stall before the head take effect here; the fields that
// shape a body are read by StreamWriter alone.
void FakeSyncService::handleCheckpoint(const httplib::Request &request, httplib::Response &response)
{
    if (!admit(request, response, m_checkpointScripts))
        return;
    const Json answer{{"data", {{"write_checkpoint", std::to_string(m_store->lastOpId())}}}};
    response.set_content(answer.dump(), "application/json");
}

} // namespace testsupport
