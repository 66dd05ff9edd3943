/*
 * Drives the sync loop with scripted answers to single control operations and checks how an
 * iteration fails, logs, waits, ends and starts again. A test sets control.script before
 * startLoop(); a returned text stands in for the operation's answer, and nullopt lets the
 * operation take its normal course. The checks then read the operations that `control` recorded
 * and the lines in the fixture's logger. A second "start" among the operations is the sign that
 * the first iteration is over.
 */
#include "control_script.h"
#include "sync_loop_fixture.h"

using nlohmann::json;

namespace {

// An answer to "start" that opens the stream like the engine's, after `before`.
std::string startAnswer(json before = json::array())
{
    // The stream instruction goes last, so whatever `before` holds is handled before the stream
    // opens. `before` must be a JSON array; it is taken by value, so the caller's copy is not
    // changed.
    before.push_back({{"EstablishSyncStream",
                       {{"request", {{"client_id", "c"}, {"buckets", json::array()}, {"parameters", json::object()}, {"app_metadata", json::object()}}}}}});
    return before.dump();
}

} // namespace

// The script stays alive while the loop uses it: TearDown stops the loop before the members of the
// test object are destroyed.
class SyncIterationTest : public SyncLoopFixture {
protected:
    void SetUp() override
    {
        SyncLoopFixture::SetUp();
        // Only stored here. startLoop() calls it on the loop's thread between opening the storage
        // and creating the loop, so the script is in place for the very first "start".
        prepareStorage = [this](replivo::BucketStorage &storage) { control.install(storage.connection().handle()); };
    }

    int countOf(const std::string &operation) const
    {
        int count = 0;
        for (const std::string &name : control.operations())
            count += name == operation;
        return count;
    }

    ControlScript control;
};

TEST_F(SyncIterationTest, AnswersThatAreNotInstructionArraysFailTheIterationWhichIsRetried)
{
    // Numbers the starts from 0: the first gets an object, the second an array holding a number,
    // and from the third on the normal answer is used, which lets the row arrive.
    std::atomic<int> starts = 0;
    control.script = [&](const std::string &operation, const std::string &) -> std::optional<std::string> {
        if (operation == "start") {
            const int n = starts++;
            if (n == 0)
                return R"({"LogLine":{"severity":"INFO","line":"not in an array"}})";
            if (n == 1)
                return R"([1])";
        }
        if (operation == "connection")
            return "[]"; // no instructions: valid, and nothing happens
        return std::nullopt;
    };
    service.store().put("b1", "items", "a", {{"name", "Hammer"}});
    startLoop();
    // The row can arrive only through the third start, so both failures are in the log by the time
    // this wait ends.
    ASSERT_TRUE(waitFor([&] { return items().size() == 1; }));
    const QStringList errors = logLines(QStringLiteral("Sync error: "));
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Sync error: std::invalid_argument: The sync extension's answer is not an array")));
    EXPECT_TRUE(errors[1].startsWith(QStringLiteral("Sync error: std::invalid_argument: An instruction is not an object")));
    // Every failed start was still followed by "stop".
    const std::vector<std::string> operations = control.operations();
    // Guards the range below, which needs four elements. Only the first four are compared, because
    // the third iteration keeps adding operations.
    ASSERT_GE(operations.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(operations.begin(), operations.begin() + 4), (std::vector<std::string>{"start", "stop", "start", "stop"}));
}

TEST_F(SyncIterationTest, LogLinesAreLoggedByTheirSeverity)
{
    control.script = [&](const std::string &operation, const std::string &) -> std::optional<std::string> {
        if (operation != "start")
            return std::nullopt;
        // The unknown instruction stands after the four log lines, so waiting for its message
        // below also means that those lines have been logged.
        return startAnswer(json::parse(R"([{"LogLine":{"severity":"DEBUG","line":"l-debug"}},{"LogLine":{"severity":"INFO","line":"l-info"}},
            {"LogLine":{"severity":"TRACE","line":"l-trace"}},{"LogLine":{"severity":"WARNING","line":"l-warning"}},
            {"Unheard":{"x":1}},{"FlushFileSystem":null}])"));
    };
    startLoop();
    ASSERT_TRUE(waitFor([&] { return !logLines(QStringLiteral("Unknown instruction: ")).isEmpty(); }));
    std::map<QString, foundation::LogLevel> levels;
    // Keyed by message, so a later record with the same text would replace an earlier one; the
    // four lines therefore have different texts.
    for (const auto &record : logger->history())
        levels[record.message] = record.level;
    EXPECT_EQ(levels[QStringLiteral("l-debug")], foundation::LogLevel::debug);
    EXPECT_EQ(levels[QStringLiteral("l-info")], foundation::LogLevel::info);
    // A severity other than DEBUG and INFO ends up as a warning: TRACE does so just like WARNING.
    EXPECT_EQ(levels[QStringLiteral("l-trace")], foundation::LogLevel::warning);
    EXPECT_EQ(levels[QStringLiteral("l-warning")], foundation::LogLevel::warning);
    // The exact list also shows that FlushFileSystem is a known instruction, even with null as its
    // value.
    EXPECT_EQ(logLines(QStringLiteral("Unknown instruction: ")), QStringList{QStringLiteral("Unknown instruction: {\"Unheard\":{\"x\":1}}")});
}

TEST_F(SyncIterationTest, OnlyAnExpiredTokenHoldsUpTheNextInstruction)
{
    std::atomic<int> starts = 0;
    control.script = [&](const std::string &operation, const std::string &) -> std::optional<std::string> {
        if (operation != "start")
            return std::nullopt;
        // False for the first start, true for later ones, so the first iteration asks for a
        // background fetch and the second for one that must be waited for.
        const bool expired = starts++ > 0;
        // The log line follows the fetch instruction, so its appearance tells whether the loop
        // went on while the fetch was still unanswered.
        return startAnswer(json::array({{{"FetchCredentials", {{"did_expire", expired}}}},
                                        {{"LogLine", {{"severity", "INFO"}, {"line", expired ? "after expired" : "after background"}}}}}));
    };
    // Keeps both fetches unanswered until the test releases them; otherwise the two cases would
    // look the same.
    holdPrefetches = true;
    startLoop();
    ASSERT_TRUE(waitFor([&] { return prefetches.size() == 1 && logLines(QStringLiteral("after background")).size() == 1; }))
        << "a background fetch does not hold up the next instruction";

    // The background fetch succeeds while lines are handled: the extension hears
    // "refreshed_token", closes the stream, and the next iteration starts.
    for (const auto &answer : std::exchange(heldPrefetches, {}))
        answer();
    // The second prefetch belongs to the second "start" and shows that the first stream was
    // closed.
    ASSERT_TRUE(waitFor([&] { return prefetches.size() == 2; }));
    // The condition is never true, so events are handled for the full 200 ms, which gives a line
    // logged too early time to show up.
    testsupport::processEventsUntil([] { return false; }, 200);
    EXPECT_TRUE(logLines(QStringLiteral("after expired")).isEmpty()) << "an expired token is fetched before going on";
    for (const auto &answer : std::exchange(heldPrefetches, {}))
        answer();
    ASSERT_TRUE(waitFor([&] { return logLines(QStringLiteral("after expired")).size() == 1; }));
    // The flags are the did_expire values of the two starts, handed to the connector as
    // `invalidate`.
    EXPECT_EQ(prefetches, (std::vector<bool>{false, true}));
    EXPECT_EQ(countOf("refreshed_token"), 1);
}

TEST_F(SyncIterationTest, AStreamThatEndsNormallyEndsTheIterationAndTheNextStartsAtOnce)
{
    // Two lines with CRLF between them and no line end after the second, which still has to arrive
    // as a line of its own before the body's end is reported.
    service.scriptStream({.rawBody = R"({"checkpoint":{"op_id":"0","buckets":[]}})"
                                     "\r\n"
                                     R"({"checkpoint_complete":{"op_id":"0"}})"});
    startLoop();
    // A second "start" means that the first iteration has run through to its "stop", so the
    // recorded calls are complete up to there.
    ASSERT_TRUE(waitFor([&] { return countOf("start") == 2; }));
    const auto calls = control.calls();
    std::vector<std::string> first;
    for (const auto &[operation, payload] : calls) {
        if (operation == "completed_upload" || operation == "line_continue")
            continue; // the first line's upload pass, whenever it ends; the stored halves of lines
        // The payload is added for "connection" alone, to tell "established" from "end".
        first.push_back(operation == "connection" ? operation + " " + payload : operation);
        if (operation == "stop")
            break;
    }
    EXPECT_EQ(first, (std::vector<std::string>{"start", "connection established", "read_line_text", "read_line_text", "connection end", "stop"}));
    EXPECT_TRUE(logLines(QStringLiteral("Sync error: ")).isEmpty());
}

TEST_F(SyncIterationTest, ChangedSubscriptionsReachTheRunningIterationAndTheNextStart)
{
    control.script = [](const std::string &operation, const std::string &) -> std::optional<std::string> {
        // Answers the update by closing the stream, so the running iteration ends and the next
        // "start" can be checked for the new subscriptions.
        if (operation == "update_subscriptions")
            return R"([{"CloseSyncStream":{"hide_disconnect":false}}])";
        return std::nullopt;
    };
    startLoop();
    // A finished sync shows that the stream is open, so the update meets a running iteration and
    // not one that is still starting.
    ASSERT_TRUE(waitFor([&] { return !statuses.isEmpty() && statuses.last().lastSyncedAt; }));
    onLoopThread([&] { loop->updateSubscriptions({{QStringLiteral("s1"), QStringLiteral("{}")}}); });
    ASSERT_TRUE(waitFor([&] { return countOf("start") == 2; }));

    const json expected = json::parse(R"([{"name":"s1","parameters":"{}"}])");
    std::vector<json> starts;
    for (const auto &[operation, payload] : control.calls()) {
        if (operation == "update_subscriptions") {
            EXPECT_EQ(json::parse(payload), expected);
        }
        if (operation == "start")
            starts.push_back(json::parse(payload)["active_streams"]);
    }
    // The first start knew no streams and the second carries the updated list; a third start would
    // make the comparison fail.
    EXPECT_EQ(starts, (std::vector<json>{json::array(), expected}));
    EXPECT_TRUE(logLines(QStringLiteral("Sync error: ")).isEmpty());
}

TEST_F(SyncIterationTest, AnAbortDuringTheRetryWaitEndsTheLoopAtOnce)
{
    control.script = [](const std::string &operation, const std::string &) -> std::optional<std::string> {
        // An object is not an instruction array, so the iteration fails and the loop enters its
        // retry wait.
        if (operation == "start")
            return "{}";
        return std::nullopt;
    };
    replivo::SyncOptions options = fastOptions();
    // Far longer than the ten seconds stopLoop() allows, so the test passes only if the abort ends
    // the wait.
    options.retryDelay = std::chrono::minutes(10);
    startLoop(options);
    ASSERT_TRUE(waitFor([&] { return logLines(QStringLiteral("Sync error: ")).size() == 1; }));
    stopLoop(); // fails when the wait is not cut short
    EXPECT_EQ(countOf("start"), 1);
}
