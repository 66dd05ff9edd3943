#include "replivo/sync/async.h"

#include "support/event_loop.h"

#include <QPromise>
#include <gtest/gtest.h>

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
