/*
 * Pins down when the container builds, rebuilds, notifies and releases providers. Most tests count
 * recipe runs or collect the values a listener hears, change a StateProvider through its notifier,
 * and compare the results straight away, because a listened provider is updated before setState
 * returns. Releasing works differently: it waits for the event loop, so those tests drain events
 * before asking whether a provider exists. Failures, circular dependencies, notifiers and changes
 * made from inside a listener are covered by the same pattern.
 */
#include "foundation/providers/providers.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace foundation;
using testsupport::drainEvents;

namespace {

struct Settings {
    int themeMode = 0;
    QString locale;
    bool operator==(const Settings &) const = default;
};

} // namespace

TEST(ProviderContainerTest, UnlistenedDependantRebuildsOnceWhenNextRead)
{
    int builds = 0;
    const StateProvider<int> count("countProvider", [](Ref &) { return 1; });
    const Provider<int> doubled("doubledProvider", [&](Ref &ref) {
        ++builds;
        return ref.watch(count) * 2;
    }, {.dependencies = {count}});
    ProviderContainer container;
    EXPECT_EQ(container.read(doubled), 2);
    // With no listener, both changes just leave the dependant out of date. The next read builds
    // once from the latest state, 3 * 2 = 6, and the read after that returns the stored value.
    container.notifier(count).setState(2);
    container.notifier(count).setState(3);
    EXPECT_EQ(builds, 1) << "nothing listens, so nothing rebuilds before the read";
    EXPECT_EQ(container.read(doubled), 6);
    EXPECT_EQ(container.read(doubled), 6);
    EXPECT_EQ(builds, 2);
}

TEST(ProviderContainerTest, DiamondRebuildsTheJoinOnceAndNotifiesOnce)
{
    QStringList builds;
    const StateProvider<int> a("aProvider", [](Ref &) { return 1; });
    const Provider<int> b("bProvider", [&](Ref &ref) { builds << "b"; return ref.watch(a) + 1; }, {.dependencies = {a}});
    const Provider<int> c("cProvider", [&](Ref &ref) { builds << "c"; return ref.watch(a) * 10; }, {.dependencies = {a}});
    const Provider<int> d("dProvider", [&](Ref &ref) { builds << "d"; return ref.watch(b) + ref.watch(c); }, {.dependencies = {b, c}});
    ProviderContainer container;
    QList<int> seen;
    auto subscription = container.listen(d, [&](const int &v) { seen << v; });
    // Forgets the builds made by listen(), so the counts below cover the change alone.
    builds.clear();

    container.notifier(a).setState(2);

    // With a = 2, b becomes 3 and c becomes 20, so d is 23. Had d been built after b but before c,
    // the listener would first have heard 3 + 10 = 13.
    EXPECT_EQ(seen, QList<int>{23}) << "listeners are told before setState returns";
    EXPECT_EQ(builds.count("d"), 1);
    EXPECT_EQ(builds.count("b"), 1);
    EXPECT_EQ(builds.count("c"), 1);
}

TEST(ProviderContainerTest, EqualValuesStopThePropagation)
{
    int parityBuilds = 0, labelBuilds = 0;
    const StateProvider<int> number("numberProvider", [](Ref &) { return 1; });
    const Provider<bool> odd("oddProvider", [&](Ref &ref) { ++parityBuilds; return ref.watch(number) % 2 == 1; },
                             {.dependencies = {number}});
    const Provider<QString> label("labelProvider", [&](Ref &ref) {
        ++labelBuilds;
        return ref.watch(odd) ? QStringLiteral("odd") : QStringLiteral("even");
    }, {.dependencies = {odd}});
    ProviderContainer container;
    QStringList seen;
    auto subscription = container.listen(label, [&](const QString &v) { seen << v; });

    // Both 1 and 3 are odd, so the parity is computed again but comes out equal, and the label
    // that depends on it is left alone.
    container.notifier(number).setState(3);
    EXPECT_EQ(parityBuilds, 2);
    EXPECT_EQ(labelBuilds, 1) << "odd stayed true";
    EXPECT_TRUE(seen.isEmpty());

    // 4 makes the parity false, so this time the change travels on to the label.
    container.notifier(number).setState(4);
    EXPECT_EQ(seen, QStringList{"even"});

    container.notifier(number).setState(4);
    EXPECT_EQ(parityBuilds, 3) << "setting an equal state is silent";
}

TEST(ProviderContainerTest, SelectRebuildsOnlyWhenTheSelectedFieldChanges)
{
    int themeBuilds = 0;
    const StateProvider<Settings> settings("localSettingsNProvider", [](Ref &) { return Settings{0, "en"}; });
    const Provider<int> theme("uiThemeModeProvider", [&](Ref &ref) {
        ++themeBuilds;
        // Watching a selected part ties the rebuild to that part: the whole settings object may
        // change while themeMode stays equal.
        return ref.watch(settings.select([](const Settings &s) { return s.themeMode; }));
    }, {.dependencies = {settings}});
    ProviderContainer container;
    QList<int> themes;
    QStringList locales;
    auto themeSubscription = container.listen(theme, [&](const int &v) { themes << v; });
    auto localeSubscription = container.listen(settings.select([](const Settings &s) { return s.locale; }),
                                               [&](const QString &v) { locales << v; });

    container.notifier(settings).setState(Settings{0, "cs"});
    EXPECT_EQ(themeBuilds, 1) << "a locale change does not rebuild the theme";
    EXPECT_EQ(locales, QStringList{"cs"});

    container.notifier(settings).setState(Settings{2, "cs"});
    EXPECT_EQ(themeBuilds, 2);
    // The first change left themeMode at 0, so the listener hears just the 2.
    EXPECT_EQ(themes, QList<int>{2});
    EXPECT_EQ(locales, QStringList{"cs"}) << "the locale listener hears only locale changes";
}

TEST(ProviderContainerTest, InvalidateRunsDisposeCallbacksAndRebuilds)
{
    // The recipe and its dispose callback capture these by reference, so they are declared before
    // the container and outlive it.
    int builds = 0, disposed = 0;
    const Provider<int> counter("counterProvider", [&](Ref &ref) {
        // Registered anew by each build. Invalidating runs the callback of the first build, and
        // the one registered by the second is still waiting, so the count below is 1.
        ref.onDispose([&] { ++disposed; });
        return ++builds;
    });
    ProviderContainer container;
    QList<int> seen;
    auto subscription = container.listen(counter, [&](const int &v) { seen << v; });

    container.invalidate(counter);

    EXPECT_EQ(disposed, 1);
    EXPECT_EQ(seen, QList<int>{2}) << "a listened provider rebuilds in the same flush";
}

TEST(ProviderContainerTest, ReleasesAProviderOnlyAfterTheLastWatcherHasGone)
{
    int builds = 0, disposed = 0;
    const StateProvider<int> source("sourceProvider", [](Ref &) { return 1; });
    const Provider<int> derived("derivedProvider", [&](Ref &ref) {
        ++builds;
        ref.onDispose([&] { ++disposed; });
        return ref.watch(source);
    }, {.dependencies = {source}});
    ProviderContainer container;
    auto first = container.listen(derived, [](const int &) {});
    // Leaves the provider without a listener, but its release has to wait for the event loop,
    // which does not run before the next listen().
    first.close();
    // A view replacing its subscription in one go keeps the instance.
    auto second = container.listen(derived, [](const int &) {});
    drainEvents();
    // By now a pending release has had its turn, and the provider is still the first build because
    // the second listener arrived in time.
    EXPECT_TRUE(container.exists(derived));
    EXPECT_EQ(builds, 1);

    second.close();
    EXPECT_TRUE(container.exists(derived)) << "release waits for the event loop";
    drainEvents();
    EXPECT_FALSE(container.exists(derived));
    EXPECT_FALSE(container.exists(source)) << "the dependency went with its only dependant";
    EXPECT_EQ(disposed, 1);

    EXPECT_EQ(container.read(derived), 1);
    EXPECT_EQ(builds, 2) << "used again, it is built anew";
    // The read built the provider and its dependency again without anything to hold them, so one
    // pass of the event loop lets them go.
    drainEvents();
    EXPECT_FALSE(container.exists(derived)) << "a plain read does not keep it";
}

TEST(ProviderContainerTest, KeepAliveFlagAndLinkKeepAnUnwatchedProvider)
{
    const Provider<int> kept("loggerProvider", [](Ref &) { return 1; }, {.keepAlive = true});
    // Lives outside the recipe so that the test can close it later. The keepAlive flag above, by
    // contrast, holds for as long as the container runs.
    KeepAliveLink link;
    const Provider<int> linked("cachedProvider", [&](Ref &ref) {
        link = ref.keepAlive();
        return 2;
    });
    ProviderContainer container;
    container.read(kept);
    // The link is taken while the recipe runs, so the provider has to be read once before there is
    // anything to close.
    container.read(linked);
    drainEvents();
    EXPECT_TRUE(container.exists(kept));
    EXPECT_TRUE(container.exists(linked));

    // Nothing watches the provider, so the link was the last thing holding it.
    link.close();
    drainEvents();
    EXPECT_TRUE(container.exists(kept));
    EXPECT_FALSE(container.exists(linked));
}

TEST(ProviderContainerTest, DependencyNoLongerWatchedIsReleased)
{
    int notificationBuilds = 0;
    const StateProvider<bool> syncEnabled("syncEnabledProvider", [](Ref &) { return true; });
    const Provider<int> notifications("initializeNotificationsProvider", [&](Ref &) { return ++notificationBuilds; });
    // Which providers are watched is found out anew by each build: with syncEnabled false the
    // second watch is not reached. The declared dependencies still have to name both.
    const Provider<int> root("rootProvider",
                             [&](Ref &ref) { return ref.watch(syncEnabled) ? ref.watch(notifications) : 0; },
                             {.dependencies = {syncEnabled, notifications}});
    ProviderContainer container;
    auto subscription = container.listen(root, [](const int &) {});
    EXPECT_TRUE(container.exists(notifications));

    container.notifier(syncEnabled).setState(false);
    drainEvents();
    EXPECT_FALSE(container.exists(notifications));

    container.notifier(syncEnabled).setState(true);
    // The counter shows that notifications was built a second time after its release; an instance
    // that had survived would still give 1.
    EXPECT_EQ(container.read(root), 2);
}

TEST(ProviderContainerTest, AFailingBuildRethrowsOnReadAndReachesDependantsAndListeners)
{
    const StateProvider<int> input("inputProvider", [](Ref &) { return -1; });
    const Provider<int> checked("checkedProvider", [&](Ref &ref) {
        int v = ref.watch(input);
        if (v < 0)
            throw std::invalid_argument("negative");
        return v;
    }, {.dependencies = {input}});
    const Provider<int> plusOne("plusOneProvider", [&](Ref &ref) { return ref.watch(checked) + 1; }, {.dependencies = {checked}});
    ProviderContainer container;
    EXPECT_THROW(container.read(checked), std::invalid_argument);
    // The watch inside plusOne rethrows the failure of checked, so the reader gets the same
    // exception type although plusOne itself threw nothing.
    EXPECT_THROW(container.read(plusOne), std::invalid_argument);

    QStringList seen;
    auto onError = [&](const StreamError &e) { seen << describeException(e.error); };
    // The provider is in its failed state when listening starts, but without fireImmediately that
    // first error is not reported.
    auto subscription = container.listen(plusOne, [&](const int &v) { seen << QString::number(v); },
                                         {.onError = onError});
    container.notifier(input).setState(4);
    container.notifier(input).setState(-2);
    // Input 4 passes the check and gives 4 + 1 = 5 through the value callback; input -2 fails
    // again and comes through onError.
    EXPECT_EQ(seen, (QStringList{"5", "negative"}));
}

namespace {

// Two providers that watch each other (members, so that each can name the other).
struct Circle {
    Provider<int> first{"firstProvider", [this](Ref &ref) { return ref.watch(second); }, {.dependencies = {second}}};
    Provider<int> second{"secondProvider", [this](Ref &ref) { return ref.watch(first); }, {.dependencies = {first}}};
};

} // namespace

TEST(ProviderContainerTest, CircularDependencyFailsInsteadOfRecursing)
{
    // Both recipes hold the address of this object, so it stays in place while its providers are
    // used.
    const Circle circle;
    ProviderContainer container;
    // Building first watches second, which watches first again while that is still being built.
    // This must end in an exception and not in endless recursion.
    EXPECT_THROW(container.read(circle.first), std::logic_error);
}

namespace {

const StateProvider<int> stepProvider("stepProvider", [](Ref &) { return 1; });

class CounterNotifier : public Notifier<int> {
public:
    // Counts constructions for the whole process, so a test that compares it has to reset it
    // first.
    static inline int created = 0;
    CounterNotifier() { ++created; }

    // Because the step is watched, a new step runs this again and replaces whatever increment()
    // had added.
    int build(Ref &ref) override { return ref.watch(stepProvider) * 100; }
    // Reads the step and does not watch it: the current value is wanted just for this one
    // addition.
    void increment() { setState(state() + ref().read(stepProvider)); }
};

const NotifierProvider<CounterNotifier> counterNProvider("counterNProvider", {.dependencies = {stepProvider}});

} // namespace

TEST(ProviderContainerTest, NotifierKeepsItsInstanceAcrossRebuilds)
{
    CounterNotifier::created = 0;
    ProviderContainer container;
    QList<int> seen;
    auto subscription = container.listen(counterNProvider, [&](const int &v) { seen << v; });

    container.notifier(counterNProvider).increment();
    container.notifier(stepProvider).setState(2);
    container.notifier(counterNProvider).increment();

    // Step 1 builds 100, and the increment gives 101. Step 2 rebuilds to 200, dropping the earlier
    // increment, and the next one adds 2 to give 202.
    EXPECT_EQ(seen, (QList<int>{101, 200, 202}));
    EXPECT_EQ(CounterNotifier::created, 1);
}

TEST(ProviderContainerTest, ChangesMadeByListenersJoinTheSameFlush)
{
    const StateProvider<int> a("aProvider", [](Ref &) { return 0; });
    const StateProvider<int> b("bProvider", [](Ref &) { return 0; });
    const Provider<int> sum("sumProvider", [&](Ref &ref) { return ref.watch(a) + ref.watch(b); }, {.dependencies = {a, b}});
    ProviderContainer container;
    QList<int> sums;
    // Sets another state while the change of a is still being announced, so the container has to
    // take in new work in the middle of a flush.
    auto copyAToB = container.listen(a, [&](const int &v) { container.notifier(b).setState(v * 10); });
    auto sumSubscription = container.listen(sum, [&](const int &v) { sums << v; });

    container.notifier(a).setState(1);

    // With a = 1 the listener sets b to 10, and the sum settles at 11. Just the last value is
    // compared, so a passing sum of 1 would be accepted.
    EXPECT_EQ(sums.last(), 11);
    EXPECT_EQ(container.read(b), 10);
}

TEST(ProviderContainerTest, RefListenCallsBackWithoutRebuildingAndStopsWithItsProvider)
{
    int builds = 0;
    QList<int> heard;
    const StateProvider<int> source("sourceProvider", [](Ref &) { return 1; });
    const Provider<int> listener("listenerProvider", [&](Ref &ref) {
        // Listening makes no build dependency: a change of source calls the callback and the
        // recipe does not run again. The inner subscription belongs to this build and needs no
        // handle.
        ref.listen(source, [&](const int &v) { heard << v; });
        return ++builds;
    });
    ProviderContainer container;
    auto subscription = container.listen(listener, [](const int &) {});
    container.notifier(source).setState(2);
    // Heard before setState returned, with no event processing in between.
    EXPECT_EQ(heard, QList<int>{2});
    EXPECT_EQ(builds, 1);

    subscription.close();
    drainEvents();
    EXPECT_FALSE(container.exists(listener));
    EXPECT_FALSE(container.exists(source)) << "the inner listener went with its provider";
}
