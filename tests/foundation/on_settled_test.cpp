#include "foundation/either.h"
#include "foundation/on_settled.h"
#include "foundation/task.h"
#include "support/event_loop.h"

#include <QObject>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace foundation;

namespace {

QFuture<int> onWorker(std::function<int()> work)
{
    return QtConcurrent::run(std::move(work));
}

QFuture<int> failingOnWorker(const char *message)
{
    auto promise = std::make_shared<QPromise<int>>();
    QFuture<int> future = promise->future();
    QThreadPool::globalInstance()->start([promise, message] {
        promise->start();
        promise->setException(std::make_exception_ptr(std::runtime_error(message)));
        promise->finish();
    });
    return future;
}

// A promise settled by the caller, from whichever thread it likes.
struct Pending {
    std::shared_ptr<QPromise<int>> promise = std::make_shared<QPromise<int>>();
    QFuture<int> future = promise->future();
    Pending() { promise->start(); }
    void settleOnWorker(int value) const
    {
        // A thread of its own: waiting for a pool's task may run it on the waiting thread.
        std::thread([promise = promise, value] {
            promise->addResult(value);
            promise->finish();
        }).join();
    }
};

} // namespace

TEST(OnSettledTest, ContinuesOnTheReceiversThreadWithWhatThenWouldPass)
{
    QObject receiver;
    QThread *ranOn = nullptr;
    QFuture<QString> answered = onSettled(onWorker([] { return 21; }), &receiver, [&ranOn](int value) {
        ranOn = QThread::currentThread();
        return QString::number(value * 2);
    });
    EXPECT_EQ(testsupport::await(answered), "42");
    EXPECT_EQ(ranOn, receiver.thread());

    // A failure skips a continuation that takes the value and reaches the answer; one that takes
    // the future sees it.
    bool valueCalled = false;
    QFuture<int> skipped = onSettled(failingOnWorker("disk full"), &receiver,
                                     [&valueCalled](int v) {
                                         valueCalled = true;
                                         return v;
                                     });
    EXPECT_THROW(testsupport::await(skipped), std::runtime_error);
    EXPECT_FALSE(valueCalled);
    QFuture<QString> seen = onSettled(failingOnWorker("disk full"), &receiver,
                                      [](QFuture<int> settled) {
                                          try {
                                              settled.waitForFinished();
                                              return QStringLiteral("no failure");
                                          } catch (const std::runtime_error &error) {
                                              return QString::fromUtf8(error.what());
                                          }
                                      });
    EXPECT_EQ(testsupport::await(seen), "disk full");

    // A cancelled future runs no continuation and cancels the answer.
    QPromise<int> cancelled;
    cancelled.start();
    bool cancelledCalled = false;
    QFuture<void> afterCancel = onSettled(cancelled.future(), &receiver, [&cancelledCalled](int) { cancelledCalled = true; });
    cancelled.future().cancel();
    cancelled.finish();
    testsupport::drainEvents();
    EXPECT_FALSE(cancelledCalled);
    EXPECT_TRUE(afterCancel.isFinished() && afterCancel.isCanceled());
}

TEST(OnSettledTest, AnAlreadySettledFutureContinuesAtOnceOnTheReceiversThread)
{
    // As QFuture::then(receiver, …) does: callers and tests rely on the value being there at once.
    QObject receiver;
    bool ran = false;
    QFuture<void> answered = onSettled(QtFuture::makeReadyFuture(1), &receiver, [&ran](int) { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(answered.isFinished());

    QPromise<int> onThisThread;
    onThisThread.start();
    ran = false;
    onSettled(onThisThread.future(), &receiver, [&ran](int) { ran = true; });
    onThisThread.addResult(3);
    onThisThread.finish();
    EXPECT_TRUE(ran);

    // A cancellation settled later on the receiver's thread continues from its event loop.
    QPromise<int> cancelledHere;
    cancelledHere.start();
    ran = false;
    onCanceled(cancelledHere.future(), &receiver, [&ran] {
        ran = true;
        return 0;
    });
    cancelledHere.future().cancel();
    cancelledHere.finish();
    EXPECT_FALSE(ran);
    testsupport::drainEvents();
    EXPECT_TRUE(ran);
}

namespace {

// Cancels a future as it is destroyed: dropped unsettled (a QPromise cancels its future), or
// cancelled and finished.
struct CancelsWhenDestroyed {
    std::shared_ptr<QPromise<int>> promise;
    bool explicitly;
    ~CancelsWhenDestroyed()
    {
        if (explicitly) {
            promise->future().cancel();
            promise->finish();
        }
        promise.reset();
    }
};

struct ReceiverWithACancellingMember : QObject {
    ReceiverWithACancellingMember(std::shared_ptr<QPromise<int>> promise, bool explicitly) : member{std::move(promise), explicitly} {}
    CancelsWhenDestroyed member;
};

} // namespace

// The receiver's members go after its own destructor and before QObject's sends destroyed: a
// future one of them cancels then finds the receiver half gone, and no continuation may run.
TEST(OnSettledTest, AFutureCancelledByTheReceiversOwnMembersAsTheyGoRunsNothing)
{
    for (const bool explicitly : {false, true}) {
        SCOPED_TRACE(explicitly);
        auto promise = std::make_shared<QPromise<int>>();
        promise->start();
        const QFuture<int> future = promise->future();
        auto receiver = std::make_unique<ReceiverWithACancellingMember>(std::move(promise), explicitly);
        bool ran = false;
        QFuture<void> settled = onSettled(future, receiver.get(), [&ran](QFuture<int>) { ran = true; });
        QFuture<int> handled = onCanceled(future, receiver.get(), [&ran] {
            ran = true;
            return 0;
        });
        receiver.reset();
        EXPECT_TRUE(future.isFinished() && future.isCanceled());
        testsupport::drainEvents();
        EXPECT_FALSE(ran);
        EXPECT_TRUE(settled.isFinished() && settled.isCanceled());
        EXPECT_TRUE(handled.isFinished() && handled.isCanceled());
    }
}

TEST(OnSettledTest, FailureAndCancellationHandlers)
{
    QObject receiver;
    bool hadCurrentException = false;
    QFuture<int> recovered = onFailed(failingOnWorker("gone"), &receiver, [&hadCurrentException] {
        hadCurrentException = std::current_exception() != nullptr;
        return -1;
    });
    EXPECT_EQ(testsupport::await(recovered), -1);
    EXPECT_TRUE(hadCurrentException);

    QFuture<int> typed = onFailed(failingOnWorker("gone"), &receiver,
                                  [](const std::runtime_error &error) { return QString::fromUtf8(error.what()).size(); });
    EXPECT_EQ(testsupport::await(typed), 4);
    EXPECT_EQ(testsupport::await(onFailed(onWorker([] { return 5; }), &receiver, [] { return -1; })), 5);

    QPromise<int> cancelled;
    cancelled.start();
    QFuture<int> replaced = onCanceled(cancelled.future(), &receiver, [] { return 9; });
    cancelled.future().cancel();
    cancelled.finish();
    EXPECT_EQ(testsupport::await(replaced), 9);
}

TEST(OnSettledTest, RunsATaskOfEitherAndContinuesWithItsSides)
{
    QObject receiver;
    const Task<Either<QString, int>> task([] {
        return QtConcurrent::run([]() -> Either<QString, int> { return Right(7); });
    });
    QFuture<int> answered = onSettled(task, &receiver, [](const Either<QString, int> &result) {
        return result.fold([](const QString &) { return -1; }, [](int value) { return value; });
    });
    EXPECT_EQ(testsupport::await(answered), 7);
}

TEST(OnSettledTest, AReceiverGoneDropsItsContinuationWhetherTheFutureSettledOrNot)
{
    enum class Settled { notYet, queuedForDelivery };
    for (const Settled when : {Settled::notYet, Settled::queuedForDelivery}) {
        SCOPED_TRACE(static_cast<int>(when));
        Pending pending;
        auto receiver = std::make_unique<QObject>();
        auto token = std::make_shared<int>(0);
        bool ran = false;
        QFuture<void> answered = onSettled(pending.future, receiver.get(), [&ran, token](int) { ran = true; });
        if (when == Settled::queuedForDelivery)
            pending.settleOnWorker(1);
        receiver.reset();
        // Dropped with the receiver, not left waiting in a queue: what it holds is released and
        // its answer is cancelled before any event runs.
        EXPECT_EQ(token.use_count(), 1);
        EXPECT_TRUE(answered.isFinished() && answered.isCanceled());
        if (when == Settled::notYet)
            pending.settleOnWorker(1);
        testsupport::drainEvents();
        EXPECT_FALSE(ran);
    }
}

namespace {

struct Receiver : QObject {
    int runs = 0;
};

struct StressRun {
    std::vector<std::unique_ptr<Receiver>> receivers;
    QSet<const QObject *> live;
    std::vector<QFuture<void>> answers;
    std::vector<int> owner;
    int onDeadReceiver = 0;
};

} // namespace

// Receivers are destroyed before their futures settle, while worker threads settle them, and
// after the continuations were queued but not yet delivered; others live to the end.
TEST(OnSettledStressTest, NoContinuationRunsForADeadReceiverAndNoneStaysQueued)
{
    constexpr int receiverCount = 120;
    constexpr int futuresPerReceiver = 40; // 4800 futures a round
    constexpr int rounds = 3;
    auto token = std::make_shared<int>(0);

    for (int round = 0; round < rounds; ++round) {
        StressRun run;
        std::vector<std::shared_ptr<QPromise<int>>> promises;
        for (int r = 0; r < receiverCount; ++r) {
            run.receivers.push_back(std::make_unique<Receiver>());
            run.live.insert(run.receivers.back().get());
        }
        for (int r = 0; r < receiverCount; ++r) {
            Receiver *receiver = run.receivers[r].get();
            for (int i = 0; i < futuresPerReceiver; ++i) {
                auto promise = std::make_shared<QPromise<int>>();
                promise->start();
                promises.push_back(promise);
                run.owner.push_back(r);
                run.answers.push_back(onSettled(promise->future(), receiver, [receiver, token, &run](QFuture<int> settled) {
                    if (!run.live.contains(receiver))
                        ++run.onDeadReceiver;
                    ++receiver->runs;
                    Q_UNUSED(settled);
                }));
            }
        }
        const auto kill = [&run](int r) {
            run.live.remove(run.receivers[r].get());
            run.receivers[r].reset();
        };

        // A quarter die before anything settles.
        for (int r = 0; r < receiverCount; r += 4)
            kill(r);
        // Workers settle every future (values, failures, cancellations) while a second quarter dies.
        std::vector<std::thread> workers;
        const int perWorker = int(promises.size()) / 8;
        for (int w = 0; w < 8; ++w)
            workers.emplace_back([&promises, w, perWorker] {
                for (int i = w * perWorker; i < (w + 1) * perWorker; ++i) {
                    QPromise<int> &promise = *promises[i];
                    if (i % 7 == 0)
                        promise.setException(std::make_exception_ptr(std::runtime_error("failed")));
                    else if (i % 11 == 0)
                        promise.future().cancel();
                    else
                        promise.addResult(i);
                    promise.finish();
                }
            });
        for (int r = 1; r < receiverCount; r += 4)
            kill(r);
        for (std::thread &worker : workers)
            worker.join();
        // A third quarter dies with its continuations queued but not delivered.
        for (int r = 2; r < receiverCount; r += 4)
            kill(r);
        testsupport::drainEvents();

        EXPECT_EQ(run.onDeadReceiver, 0);
        for (std::size_t i = 0; i < run.answers.size(); ++i) {
            const bool survived = run.receivers[run.owner[i]] != nullptr;
            const bool cancelledAtSource = i % 7 != 0 && i % 11 == 0;
            ASSERT_TRUE(run.answers[i].isFinished()) << i;
            if (!survived || cancelledAtSource)
                EXPECT_TRUE(run.answers[i].isCanceled()) << i;
            else
                EXPECT_FALSE(run.answers[i].isCanceled()) << i;
        }
        for (int r = 3; r < receiverCount; r += 4) {
            int expected = 0;
            for (int i = 0; i < futuresPerReceiver; ++i) {
                const int index = r * futuresPerReceiver + i;
                expected += index % 7 == 0 || index % 11 != 0;
            }
            EXPECT_EQ(run.receivers[r]->runs, expected) << r;
        }
        // Every continuation ran or died; none is held by a queued event or a settled future.
        run.receivers.clear();
        EXPECT_EQ(token.use_count(), 1);
    }
}
