#include "replivo/sync/abort_controller.h"
#include "replivo/sync/async.h"
#include "replivo/sync/shared_future.h"

#include "support/event_loop.h"

#include <QPromise>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace replivo;

namespace {

Async<void> awaitInto(QFuture<int> future, int &got)
{
    got = co_await future;
}

} // namespace

// At the end of the program no event loop turns: the resumption a coroutine waits for runs when it
// arrives from another thread, and the thread sleeps until then instead of polling for it.
TEST(AsyncTest, RunningResumptionsSleepsUntilOneArrives)
{
    auto promise = std::make_shared<QPromise<int>>();
    promise->start();
    int got = 0;
    const QFuture<void> done = awaitInto(promise->future(), got).future();
    // A real wait: only a wait that takes a while shows a thread that polls through it.
    std::thread settler([promise] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        promise->addResult(7);
        promise->finish();
    });
    int looks = 0;
    const bool settled = detail::runResumptionsUntil(
        [&] {
            ++looks;
            return done.isFinished();
        },
        QDeadlineTimer(5000 * testsupport::kSlowdown));
    settler.join();
    EXPECT_TRUE(settled);
    EXPECT_EQ(got, 7);
    EXPECT_LE(looks, 3) << "it looked again without anything new to run";

    // Nothing arriving: it gives up at the deadline.
    auto never = std::make_shared<QPromise<int>>();
    never->start();
    const QFuture<void> waiting = awaitInto(never->future(), got).future();
    EXPECT_FALSE(detail::runResumptionsUntil([&] { return waiting.isFinished(); }, QDeadlineTimer(20)));
    never->addResult(1);
    never->finish();
    testsupport::drainEvents();
    EXPECT_TRUE(waiting.isFinished());
}

namespace {

// What awaiting `future` ended in: its value, or the failure's text.
std::string outcomeOf(const QFuture<void> &awaiting, int got)
{
    try {
        QFuture<void>(awaiting).waitForFinished();
    } catch (const FutureCancelledError &) {
        return "cancelled";
    } catch (const std::exception &e) {
        return e.what();
    }
    return std::to_string(got);
}

} // namespace

// A finished future's value or failure reaches the coroutine as it is; only a plain cancellation
// is FutureCancelledError (a failed future reports itself cancelled too).
TEST(AsyncTest, AnAwaitedFutureGivesItsValueItsFailureOrTheCancellation)
{
    struct Case {
        const char *name;
        std::function<void(QPromise<int> &)> settle;
        std::string outcome;
    };
    const QList<Case> cases = {
        {"value", [](QPromise<int> &p) { p.addResult(7); }, "7"},
        {"failure", [](QPromise<int> &p) { p.setException(std::make_exception_ptr(std::runtime_error("disk on fire"))); }, "disk on fire"},
        {"cancellation", [](QPromise<int> &p) { p.future().cancel(); }, "cancelled"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QPromise<int> promise;
        promise.start();
        int got = 0;
        const QFuture<void> awaiting = awaitInto(promise.future(), got).future();
        c.settle(promise);
        promise.finish();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return awaiting.isFinished(); }));
        EXPECT_EQ(outcomeOf(awaiting, got), c.outcome);
    }
}

// Qt keeps one continuation per future: a second one chained onto an awaited future drops the
// coroutine's, while the work goes on. The coroutine ends at once with the cancellation: waiting
// on its own thread for that work could wait for ever (the work may need the thread).
TEST(AsyncTest, AnAwaitWhoseContinuationWasDroppedEndsAtOnceWhileTheWorkRuns)
{
    auto promise = std::make_shared<QPromise<int>>();
    promise->start();
    int got = 0;
    const QFuture<void> awaiting = awaitInto(promise->future(), got).future();
    promise->future().then(QtFuture::Launch::Sync, [](int) {});

    // The work ends once the test has looked, or after a while in any case, so that a thread
    // that blocks on it ends the test instead of hanging it.
    std::atomic<bool> looked = false;
    std::thread work([promise, &looked] {
        for (int waited = 0; !looked && waited < 2000 * testsupport::kSlowdown; waited += 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        promise->addResult(7);
        promise->finish();
    });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return awaiting.isFinished(); }));
    EXPECT_FALSE(promise->future().isFinished()) << "the coroutine waited for the work";
    looked = true;
    work.join();
    EXPECT_EQ(outcomeOf(awaiting, got), "cancelled");
}

// Each follower has a future of its own: what one chains onto it takes nothing from another, and
// one that follows after the end gets the same outcome.
TEST(AsyncTest, EveryFollowerOfASharedFutureGetsItsOutcome)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failure" : "value");
        QPromise<int> promise;
        promise.start();
        const SharedFuture<int> shared(promise.future());
        int first = 0;
        int second = 0;
        const QFuture<void> one = awaitInto(shared.follow(), first).future();
        const QFuture<void> two = awaitInto(shared.follow(), second).future();
        EXPECT_FALSE(shared.isFinished());
        if (fails)
            promise.setException(std::make_exception_ptr(std::runtime_error("disk on fire")));
        else
            promise.addResult(7);
        promise.finish();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return one.isFinished() && two.isFinished(); }));
        EXPECT_TRUE(shared.isFinished());
        const std::string expected = fails ? "disk on fire" : "7";
        EXPECT_EQ(outcomeOf(one, first), expected);
        EXPECT_EQ(outcomeOf(two, second), expected);
        int late = 0;
        const QFuture<void> three = awaitInto(shared.follow(), late).future();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return three.isFinished(); }));
        EXPECT_EQ(outcomeOf(three, late), expected);
    }
}

// The sync loop's waits (an upload's retry, the download's retry) end early on one abort signal:
// one chained onto it after the other takes nothing from the other's time.
TEST(AsyncTest, WaitsCutShortByOneAbortSignalEachKeepTheirTime)
{
    AbortController controller;
    const QFuture<void> uploadRetry = delay(std::chrono::seconds(60), controller.onAbort());
    const QFuture<void> downloadRetry = delay(std::chrono::seconds(60), controller.onAbort());
    testsupport::drainEvents();
    EXPECT_FALSE(uploadRetry.isFinished());
    EXPECT_FALSE(downloadRetry.isFinished());
    (void)controller.abort();
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return uploadRetry.isFinished() && downloadRetry.isFinished(); }));
}
