/*
 * Checks what observers are told, and in which order, by comparing the strings a RecordingObserver
 * collects. The containers get their observers at construction and the tests then build, change,
 * break and release providers. Errors thrown by listeners are reported as well as those of
 * recipes, and a nested container passes its events up to the observers of its parent.
 */
#include "foundation/providers/providers.h"
#include "recording_observer.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace foundation;
using testsupport::drainEvents;

TEST(ProviderObserverTest, ReportsAdditionsUpdatesFailuresAndDisposals)
{
    const StateProvider<int> count("countProvider", [](Ref &) { return 1; });
    const Provider<int> checked("checkedProvider", [&](Ref &ref) {
        if (ref.watch(count) > 1)
            throw std::runtime_error("too many");
        return 0;
    }, {.dependencies = {count}});
    auto observer = std::make_shared<RecordingObserver>();
    ProviderContainer container({}, {observer});
    auto subscription = container.listen(checked, [](const int &) {});
    // The state is already 1, so this change is silent and leaves no entry in the list below.
    container.notifier(count).setState(1);
    container.notifier(count).setState(2);
    subscription.close();
    drainEvents();

    // checked is read first but count is added first, because an addition is reported once the
    // build has its result. Going away runs the other way round, the dependant before its
    // dependency. The failing rebuild is reported both as an update and as a failure.
    EXPECT_EQ(observer->events, (QStringList{
                                    "add countProvider",
                                    "add checkedProvider",
                                    "update countProvider",
                                    "update checkedProvider",
                                    "fail checkedProvider: too many",
                                    "dispose checkedProvider",
                                    "dispose countProvider",
                                }));
}

TEST(ProviderObserverTest, ReportsAFailedFirstBuildAndAThrowingListener)
{
    const Provider<int> broken("brokenProvider", [](Ref &) -> int { throw std::runtime_error("no database"); });
    const StateProvider<int> count("countProvider", [](Ref &) { return 1; });
    auto observer = std::make_shared<RecordingObserver>();
    ProviderContainer container({}, {observer});
    EXPECT_THROW(container.read(broken), std::runtime_error);
    auto subscription = container.listen(count, [](const int &) { throw std::runtime_error("listener broke"); });
    container.notifier(count).setState(2);

    // A first build that fails still counts as an addition, reported ahead of the failure.
    EXPECT_EQ(observer->about("brokenProvider"),
              (QStringList{"add brokenProvider", "fail brokenProvider: no database"}));
    // The exception of a listener is reported under the provider it listens to.
    EXPECT_TRUE(observer->events.contains("fail countProvider: listener broke"));
    EXPECT_EQ(container.read(count), 2) << "the failure of a listener loses nothing";
}

TEST(ProviderObserverTest, NestedScopeReportsToItsOwnAndToItsParentsObservers)
{
    const Provider<int> value("valueProvider", [](Ref &) { return 1; });
    auto rootObserver = std::make_shared<RecordingObserver>();
    auto scopeObserver = std::make_shared<RecordingObserver>();
    ProviderContainer root({}, {rootObserver});
    ProviderContainer scope(root, {value.overrideWithValue(2)}, {scopeObserver});
    scope.read(value);
    root.read(value);
    // The override gives the nested container its own instance, so the two reads build two. The
    // root observer hears of both, the nested one just of its own.
    EXPECT_EQ(rootObserver->events, (QStringList{"add valueProvider", "add valueProvider"}));
    EXPECT_EQ(scopeObserver->events, QStringList{"add valueProvider"});
}
