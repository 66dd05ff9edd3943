/*
 * Pins down how streams deliver, end and let go of their listeners. With a context object, values
 * are queued and arrive on its thread, so those tests turn the event loop until a condition holds;
 * with a null context they arrive inside the call that adds them. A source is a function that
 * receives a sink and returns what stops it, and several tests count those stops. The last tests
 * cover a subject that replays its latest value and a controller that reports its first and last
 * listener.
 */
#include "foundation/stream_controller.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <stdexcept>

using namespace foundation;
using testsupport::processEventsUntil;

namespace {
// Collects what a stream delivers. The observer captures this, so a recorder must stay in place
// for as long as deliveries can reach it.
struct Recorder {
    QList<int> values;
    QStringList errors;
    bool done = false;

    StreamObserver<int> observer()
    {
        return {[this](const int &v) { values << v; },
                [this](const StreamError &e) { errors << describeException(e.error); },
                [this] { done = true; }};
    }
};
} // namespace

TEST(StreamTest, DeliversInOrderOnTheListenersThread)
{
    QObject context;
    Recorder rec;
    // 1, 2, 3 become 2, 4, 6, and the filter then drops 4.
    auto stream = Stream<int>::fromValues({1, 2, 3}).map([](int v) { return v * 2; }).where([](int v) { return v != 4; });
    stream.listen(&context, rec.observer());
    EXPECT_TRUE(rec.values.isEmpty()) << "delivery is queued, never inside listen()";
    ASSERT_TRUE(processEventsUntil([&] { return rec.done; }));
    EXPECT_EQ(rec.values, (QList<int>{2, 6}));
}

TEST(StreamTest, ValuesFromAWorkerThreadArriveOnTheContextThread)
{
    QObject context;
    QList<Qt::HANDLE> threads;
    bool done = false;
    // The worker takes the sink by value, because the source function returns while the thread is
    // still adding.
    Stream<int> stream([](const StreamSink<int> &sink) {
        QThread *worker = QThread::create([sink] {
            for (int i = 0; i < 100; ++i)
                sink.add(i);
            sink.close();
        });
        // The thread object has no other owner, so it is deleted once it has finished.
        QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
        worker->start();
        // An empty function is a valid answer for a source that has nothing to stop.
        return std::function<void()>();
    });
    QList<int> got;
    stream.listen(&context, [&](const int &v) { got << v; threads << QThread::currentThreadId(); }, {}, [&] { done = true; });
    ASSERT_TRUE(processEventsUntil([&] { return done; }));
    EXPECT_EQ(got.size(), 100);
    // The last value together with the count shows that the end of the stream did not overtake
    // values still queued.
    EXPECT_EQ(got.last(), 99);
    for (auto t : threads)
        EXPECT_EQ(t, QThread::currentThreadId());
}

TEST(StreamTest, CancellingStopsTheSourceAndDeliveries)
{
    QObject context;
    std::atomic<int> stops = 0;
    // Keeps a copy of the sink, so that the test can add values long after the source function has
    // returned.
    std::optional<StreamSink<int>> sinkHolder;
    Stream<int> stream([&](const StreamSink<int> &sink) {
        sinkHolder = sink;
        return std::function<void()>([&stops] { ++stops; });
    });
    Recorder rec;
    auto sub = stream.map([](int v) { return v + 1; }).listen(&context, rec.observer());
    // The source function ran inside listen(), so the holder is filled by now; reading it any
    // earlier would dereference an empty optional.
    StreamSink<int> *kept = &*sinkHolder;
    kept->add(1);
    ASSERT_TRUE(processEventsUntil([&] { return rec.values.size() == 1; }));
    kept->add(2); // queued, then cancelled before it is delivered
    sub.cancel();
    // A second cancel must change nothing, so the stop count below stays at 1.
    sub.cancel();
    testsupport::drainEvents();
    // The added 1 arrives as 2 through the map. Had the later 2 slipped past the cancel, a 3 would
    // follow.
    EXPECT_EQ(rec.values, QList<int>{2});
    EXPECT_EQ(stops.load(), 1) << "the source is stopped exactly once, through the map";
    EXPECT_FALSE(sub.isActive());
    EXPECT_TRUE(kept->isCancelled());
}

TEST(StreamTest, DestroyingTheContextCancels)
{
    std::atomic<int> stops = 0;
    Stream<int> stream([&](const StreamSink<int> &) { return std::function<void()>([&stops] { ++stops; }); });
    auto context = std::make_unique<QObject>();
    auto sub = stream.listen(context.get(), [](const int &) {});
    // The source is stopped during the destruction of the context, without a turn of the event
    // loop.
    context.reset();
    EXPECT_EQ(stops.load(), 1);
    EXPECT_FALSE(sub.isActive());
}

// A listener commonly keeps its own subscription in what its observer captures: once the
// subscription ends, however it ends, nothing of that cycle stays.
TEST(StreamTest, AnEndedSubscriptionLetsGoOfItsListener)
{
    // The observer holds the listener and the listener holds the subscription, a cycle that
    // reference counting alone cannot free. The subscription has to drop its observer when it
    // ends.
    struct Listener {
        Subscription subscription;
    };
    enum class Ending { cancelled, done, doneHeardAtOnce, contextDestroyed };
    for (const Ending ending : {Ending::cancelled, Ending::done, Ending::doneHeardAtOnce, Ending::contextDestroyed}) {
        SCOPED_TRACE(int(ending));
        StreamController<int> controller;
        auto context = std::make_unique<QObject>();
        std::weak_ptr<Listener> weak;
        {
            auto listener = std::make_shared<Listener>();
            weak = listener;
            // Without a context the end is heard inside close() itself, while with one it is
            // queued. Both paths have to release the observer.
            QObject *heardOn = ending == Ending::doneHeardAtOnce ? nullptr : context.get();
            listener->subscription = controller.stream().listen(heardOn, [listener](const int &) {});
        }
        // With a context this value is still queued when the subscription ends, so an undelivered
        // value must not keep the listener alive either.
        controller.add(1);
        switch (ending) {
        case Ending::cancelled:
            // The locked pointer lasts until the end of the statement, so the subscription is not
            // destroyed in the middle of its own cancel().
            weak.lock()->subscription.cancel();
            break;
        case Ending::done:
        case Ending::doneHeardAtOnce:
            controller.close();
            break;
        case Ending::contextDestroyed:
            context.reset();
            break;
        }
        testsupport::drainEvents();
        EXPECT_TRUE(weak.expired());
    }
}

// A listener that cancels its own subscription while hearing a value finishes hearing it.
TEST(StreamTest, AListenerMayCancelItselfWhileHearingAValue)
{
    StreamController<int> controller;
    // Held by a shared pointer because the observer has to capture the subscription before
    // listen() has returned it.
    auto subscription = std::make_shared<Subscription>();
    auto heard = std::make_shared<QList<int>>();
    *subscription = controller.stream().listen(nullptr, [subscription, heard](const int &value) {
        subscription->cancel();
        heard->append(value); // reads what the observer captured after cancelling
    });
    // With no context this is delivered at once, and the observer cancels in the middle of it. The
    // 2 then finds nobody listening.
    controller.add(1);
    controller.add(2);
    EXPECT_EQ(*heard, QList<int>{1});
    // One owner means that only the test's own pointer is left and the observer's copy is gone.
    EXPECT_EQ(heard.use_count(), 1) << "the cancelled listener was let go";
}

TEST(StreamTest, ErrorsPassThroughOperatorsAndThrowingMapsBecomeErrors)
{
    QObject context;
    Recorder rec;
    auto stream = Stream<int>::fromValues({1, 0, 2}).map([](int v) {
        // An error does not end the stream: 1 gives 10, 0 gives the error, and 2 still gives 5.
        if (v == 0)
            throw std::runtime_error("zero");
        return 10 / v;
    });
    stream.listen(&context, rec.observer());
    ASSERT_TRUE(processEventsUntil([&] { return rec.done; }));
    EXPECT_EQ(rec.values, (QList<int>{10, 5}));
    EXPECT_EQ(rec.errors, QStringList{"zero"});
}

TEST(StreamTest, DistinctDropsRepeats)
{
    QObject context;
    Recorder rec;
    // Each value is compared with the one before it, not with all earlier ones, so the last 1
    // passes because it follows a 2.
    Stream<int>::fromValues({1, 1, 2, 2, 1}).distinct().listen(&context, rec.observer());
    ASSERT_TRUE(processEventsUntil([&] { return rec.done; }));
    EXPECT_EQ(rec.values, (QList<int>{1, 2, 1}));
}

TEST(ValueSubjectTest, ReplaysTheLatestValueToNewListeners)
{
    QObject context;
    ValueSubject<int> subject(1);
    // Replaces the 1 before anyone listens, so nobody ever hears it.
    subject.add(2);
    Recorder early;
    subject.stream().listen(&context, early.observer());
    // The replayed 2 is still queued for the early listener at this point. It is delivered as 2
    // all the same, followed by 3, though the subject already holds 3.
    subject.add(3);
    Recorder late;
    subject.stream().listen(&context, late.observer());
    ASSERT_TRUE(processEventsUntil([&] { return early.values.size() == 2 && late.values.size() == 1; }));
    EXPECT_EQ(early.values, (QList<int>{2, 3}));
    EXPECT_EQ(late.values, QList<int>{3});
    EXPECT_EQ(subject.value(), 3);

    // Closing keeps the latest value: a listener that comes afterwards hears 3 and then the end.
    subject.close();
    Recorder afterClose;
    subject.stream().listen(&context, afterClose.observer());
    ASSERT_TRUE(processEventsUntil([&] { return afterClose.done && early.done; }));
    EXPECT_EQ(afterClose.values, QList<int>{3});
}

TEST(StreamControllerTest, StartsAndStopsWithItsAudience)
{
    QObject context;
    int listens = 0, cancels = 0;
    // The first callback runs when the audience goes from none to one, the second when it falls
    // back to none. The second listener starts nothing, and the first to leave stops nothing.
    StreamController<int> controller({[&] { ++listens; }, [&] { ++cancels; }});
    auto a = controller.stream().listen(&context, [](const int &) {});
    auto b = controller.stream().listen(&context, [](const int &) {});
    EXPECT_EQ(listens, 1);
    a.cancel();
    EXPECT_EQ(cancels, 0);
    b.cancel();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(controller.hasListeners());
}
