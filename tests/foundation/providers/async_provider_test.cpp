/*
 * Feeds stream and future providers by hand and checks the AsyncValue states that come out. Most
 * tests listen with a callback that appends the described value to a string list, then compare
 * that list, so the order of states counts as well as their content. Results are delivered through
 * the event loop, so a test has to process events between pushing a value and looking for it.
 * Rebuilds and releases are covered too, since a source that was replaced must no longer be heard.
 */
#include "foundation/providers/providers.h"
#include "foundation/stream_controller.h"
#include "recording_observer.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

#include <QPromise>

#include <map>
#include <stdexcept>

using namespace foundation;
using testsupport::drainEvents;
using testsupport::processEventsUntil;

namespace {

// "loading", "loading 4" (with a previous value), "data 4" or "error <what>".
template <typename T>
QString describe(const AsyncValue<T> &value)
{
    // The loading branch gets no argument from when(), so it looks at the value itself to find out
    // whether an earlier result is still carried along.
    return value.when([](const T &v) { return "data " + QString::number(v); },
                      [](const StreamError &e) { return "error " + describeException(e.error); },
                      [&] {
                          return value.hasValue() ? "loading " + QString::number(*value.valueOrNull())
                                                  : QString("loading");
                      });
}

// One stream source per organisation, counting who listens.
struct Sources {
    // operator[] creates a controller on first use, and std::map never moves its nodes, so a
    // reference handed out earlier stays valid when another organisation is added.
    std::map<QString, StreamController<int>> controllers;
    StreamController<int> &of(const QString &org) { return controllers[org]; }
};

} // namespace

TEST(StreamProviderTest, TurnsEventsIntoAsyncValuesAndRestartsOnADependencyChange)
{
    Sources sources;
    const StateProvider<QString> org("currentOrganizationIdProvider", [](Ref &) { return QStringLiteral("a"); });
    const StreamProvider<int> count("watchItemsCallProvider",
                                    [&](Ref &ref) { return sources.of(ref.watch(org)).stream(); }, {.dependencies = {org}});
    ProviderContainer container;
    QStringList seen;
    auto subscription = container.listen(count, [&](const AsyncValue<int> &v) { seen << describe(v); },
                                         {.fireImmediately = true});

    sources.of("a").add(4);
    ASSERT_TRUE(processEventsUntil([&] { return seen.size() == 2; }));
    // The provider rebuilds before setState returns: it leaves the stream of "a", subscribes to
    // "b" and goes back to loading while still holding 4, which gives the third entry, "loading
    // 4".
    container.notifier(org).setState("b");
    EXPECT_FALSE(sources.of("a").hasListeners()) << "the old subscription ends with the rebuild";
    // If the old subscription were still alive, this 99 would show up in the list ahead of the 7.
    sources.of("a").add(99);
    sources.of("b").add(7);
    ASSERT_TRUE(processEventsUntil([&] { return seen.size() == 4; }));
    sources.of("b").addError(std::make_exception_ptr(std::runtime_error("query failed")));
    ASSERT_TRUE(processEventsUntil([&] { return seen.size() == 5; }));

    EXPECT_EQ(seen, (QStringList{"loading", "data 4", "loading 4", "data 7", "error query failed"}));
}

TEST(StreamProviderTest, CancelsTheSubscriptionWhenDisposed)
{
    int cancelled = 0;
    // The first callback, for listening, is left empty; the second one runs when the subscription
    // is cancelled.
    StreamController<int> source({{}, [&] { ++cancelled; }});
    const StreamProvider<int> values("valuesProvider", [&](Ref &) { return source.stream(); });
    ProviderContainer container;
    auto subscription = container.listen(values, [](const AsyncValue<int> &) {});
    EXPECT_TRUE(source.hasListeners());
    subscription.close();
    // Release is put off to the event loop, so the provider and its subscription are checked only
    // after draining.
    drainEvents();
    EXPECT_FALSE(container.exists(values));
    EXPECT_EQ(cancelled, 1);
}

TEST(StreamProviderTest, ABuildThatThrowsGivesAnErrorValueAndAFailure)
{
    const StreamProvider<int> broken("brokenProvider",
                                     [](Ref &) -> Stream<int> { throw std::runtime_error("no repository"); });
    auto observer = std::make_shared<RecordingObserver>();
    ProviderContainer container({}, {observer});
    // Reading does not throw here, unlike with a plain provider. The failure becomes the value,
    // and requireValue() rethrows the exception with its original type.
    AsyncValue<int> value = container.read(broken);
    EXPECT_TRUE(value.hasError());
    EXPECT_THROW(value.requireValue(), std::runtime_error);
    EXPECT_TRUE(observer->events.contains("fail brokenProvider: no repository"));
}

TEST(FutureProviderTest, LoadingThenTheResultOfAPendingFuture)
{
    QPromise<int> promise;
    promise.start();
    const FutureProvider<int> answer("answerProvider", [&](Ref &) { return promise.future(); });
    ProviderContainer container;
    QStringList seen;
    // The promise has started but has no result yet, so the immediate call reports loading.
    auto subscription = container.listen(answer, [&](const AsyncValue<int> &v) { seen << describe(v); },
                                         {.fireImmediately = true});
    promise.addResult(42);
    promise.finish();
    ASSERT_TRUE(processEventsUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen, (QStringList{"loading", "data 42"}));
}

TEST(FutureProviderTest, RunsTasksAndReportsTheirFailures)
{
    const FutureProvider<int> ready("readyProvider", [](Ref &) { return Task<int>::of(3); });
    const FutureProvider<int> failing("failingProvider", [](Ref &) {
        // The return type is spelled out because a lambda that only throws would be deduced to
        // return void.
        return Task<int>::background([]() -> int { throw std::runtime_error("offline"); });
    });
    const FutureFamilyProvider<int, int> twice("twiceProvider",
                                               [](Ref &, const int &n) { return Task<int>::of(2 * n); });
    ProviderContainer container;
    EXPECT_EQ(describe(container.read(ready)), "data 3") << "a finished future needs no loading state";
    EXPECT_EQ(describe(container.read(twice(4))), "data 8");

    QStringList seen;
    auto subscription = container.listen(failing, [&](const AsyncValue<int> &v) { seen << describe(v); },
                                         {.fireImmediately = true});
    // Loading first unless the pool was quicker than the build.
    ASSERT_TRUE(processEventsUntil([&] { return seen.contains("error offline"); }));
    // Both timings are accepted: loading followed by the error makes two entries, the error alone
    // makes one.
    EXPECT_EQ(seen.size(), seen.first() == "loading" ? 2 : 1);
}

TEST(FutureProviderTest, DropsTheResultOfAFutureReplacedByARebuild)
{
    std::map<int, QPromise<int>> promises;
    const StateProvider<int> id("idProvider", [](Ref &) { return 1; });
    const FutureProvider<int> fetch("fetchProvider", [&](Ref &ref) {
        // Each id has its own promise, so after the rebuild the futures for 1 and 2 are pending
        // side by side and can be finished in a chosen order.
        QPromise<int> &p = promises[ref.watch(id)];
        p.start();
        return p.future();
    }, {.dependencies = {id}});
    ProviderContainer container;
    QStringList seen;
    auto subscription = container.listen(fetch, [&](const AsyncValue<int> &v) { seen << describe(v); });
    container.notifier(id).setState(2);
    promises[1].addResult(10);
    promises[1].finish();
    // Gives the outdated 10 its chance to arrive. Without this step, its absence at the end could
    // just mean that it had not been delivered yet.
    drainEvents();
    promises[2].addResult(20);
    promises[2].finish();
    ASSERT_TRUE(processEventsUntil([&] { return seen.contains("data 20"); }));
    EXPECT_FALSE(seen.contains("data 10"));
}

TEST(AsyncValueTest, FoldsAndGuardsItsValue)
{
    auto loading = AsyncValue<int>::loading(5);
    EXPECT_TRUE(loading.isLoading());
    EXPECT_TRUE(loading.hasValue());
    // A value carried along while loading counts as a value. Only loading without one makes
    // requireValue() throw.
    EXPECT_EQ(loading.requireValue(), 5);
    EXPECT_THROW(AsyncValue<int>::loading().requireValue(), std::logic_error);
    EXPECT_EQ(AsyncValue<int>::data(1), AsyncValue<int>::data(1));
    // The state takes part in the comparison, so data and loading differ even when both hold 1.
    EXPECT_NE(AsyncValue<int>::data(1), AsyncValue<int>::loading(1));
}
