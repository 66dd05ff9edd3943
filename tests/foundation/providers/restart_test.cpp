/*
 * Checks that restart() throws away the built providers, builds the listened ones again from the
 * values given as overrides, and keeps existing subscriptions working. State set through a
 * notifier is lost on the way, while override values come back unchanged. Nested containers
 * restart along with their parent, using their own overrides. The last test covers work tied to a
 * container's lifetime, which ends at a restart just as it does at destruction.
 */
#include "foundation/on_settled.h"
#include "foundation/providers/providers.h"
#include "recording_observer.h"
#include "support/event_loop.h"

#include <QPromise>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace foundation;
using testsupport::drainEvents;

namespace {

struct Logger {
    QString name;
};

// The start-up values are fixed by overrides; these recipes must never run.
const Provider<std::shared_ptr<Logger>> loggerProvider(
    "loggerProvider", [](Ref &) -> std::shared_ptr<Logger> { throw std::logic_error("not started"); },
    {.keepAlive = true});
// Has no keepAlive, unlike the logger, so it is released when nothing watches it; the first test
// depends on that.
const Provider<QString> localSettingsInitProvider("localSettingsInitProvider",
                                                  [](Ref &) -> QString { throw std::logic_error("not started"); });

// Sits outside the notifier because the container creates that object. Tests that compare it set
// it to zero first.
int settingsDisposals = 0;

class LocaleNotifier : public Notifier<QString> {
public:
    QString build(Ref &ref) override
    {
        // Registered once per build. Setting the state does not build again, so the count rises
        // when a build is thrown away, not when the locale changes.
        ref.onDispose([] { ++settingsDisposals; });
        return ref.watch(localSettingsInitProvider);
    }
};

const NotifierProvider<LocaleNotifier> localeNProvider("localeNProvider", {.dependencies = {localSettingsInitProvider}});
const Provider<QString> greetingProvider(
    "greetingProvider", [](Ref &ref) { return ref.watch(loggerProvider)->name + ":" + ref.watch(localeNProvider); },
    {.dependencies = {loggerProvider, localeNProvider}});

} // namespace

TEST(RestartTest, FixedValueOfAnAutoDisposedProviderIsGivenAgainAfterRelease)
{
    ProviderContainer container({localSettingsInitProvider.overrideWithValue("cs")});
    EXPECT_EQ(container.read(localSettingsInitProvider), "cs");
    drainEvents();
    // The instance is gone but the override stays with the container, so the next read gets "cs"
    // again and does not fall back to the throwing recipe.
    EXPECT_FALSE(container.exists(localSettingsInitProvider));
    EXPECT_EQ(container.read(localSettingsInitProvider), "cs");
}

TEST(RestartTest, RebuildsEverythingFromTheFixedValuesAndKeepsListenersInformed)
{
    settingsDisposals = 0;
    auto logger = std::make_shared<Logger>(Logger{"app"});
    auto observer = std::make_shared<RecordingObserver>();
    ProviderContainer root(
        {loggerProvider.overrideWithValue(logger), localSettingsInitProvider.overrideWithValue("en")}, {observer});
    QStringList greetings;
    auto subscription = root.listen(greetingProvider, [&](const QString &v) { greetings << v; });
    // Moves the locale away from its start-up value, so that the restart has something to undo.
    root.notifier(localeNProvider).setState("cs");
    // The nested container replaces the start-up value for itself, and the provider below, which
    // depends on it, must see "de" there and not the root's "en".
    ProviderContainer scope(root, {localSettingsInitProvider.overrideWithValue("de")});
    const Provider<QString> scoped("scopedProvider", [](Ref &ref) { return ref.watch(localSettingsInitProvider); },
                                   {.dependencies = {localSettingsInitProvider}});
    QStringList scopedSeen;
    auto scopedSubscription = scope.listen(scoped, [&](const QString &v) { scopedSeen << v; });
    // Drops the events of the setup, so the checks below see just what the restart reports.
    observer->events.clear();

    root.restart();

    // The first entry comes from setState("cs") and the second from the restart, which builds the
    // notifier again from the override "en".
    EXPECT_EQ(greetings, (QStringList{"app:cs", "app:en"}))
        << "the settings notifier starts again from the start-up record";
    EXPECT_EQ(root.read(loggerProvider), logger) << "the same fixed instance";
    EXPECT_EQ(settingsDisposals, 1);
    EXPECT_EQ(scopedSeen, QStringList{"de"}) << "nested scopes restart with their own fixed values";
    EXPECT_TRUE(observer->events.contains("dispose loggerProvider"));
    EXPECT_TRUE(observer->events.contains("dispose scopedProvider"));
    // The first and last positions agree when the greeting is added no more than once, so the
    // restart must not build it twice.
    EXPECT_EQ(observer->events.indexOf("add greetingProvider"), observer->events.lastIndexOf("add greetingProvider"));

    root.notifier(localeNProvider).setState("cs");
    EXPECT_EQ(greetings.last(), "app:cs") << "the subscription follows the new instance";
}

TEST(RestartTest, AListenerMayRestartTheContainer)
{
    const StateProvider<bool> signedIn("signedInProvider", [](Ref &) { return true; });
    const Provider<QString> session("sessionProvider", [&](Ref &ref) { return ref.watch(signedIn) ? "token" : ""; },
                                    {.dependencies = {signedIn}});
    ProviderContainer root;
    int restarts = 0;
    QStringList sessions;
    auto logout = root.listen(signedIn, [&](const bool &v) {
        // Restarting puts signedIn back to true, and the counter makes sure that a further false
        // could not start a second restart.
        if (!v && restarts++ == 0)
            root.restart();
    });
    auto watcher = root.listen(session, [&](const QString &v) { sessions << v; });

    // The restart happens inside this call, while the change to false is still being announced, so
    // the container must cope with losing its providers in the middle of a flush.
    root.notifier(signedIn).setState(false);

    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(root.read(signedIn)) << "restarted from its initial state";
    EXPECT_EQ(sessions.last(), "token");
}

// What waits on a container's lifetime ends with the container: a restart (of the container or
// of its parent) or its destruction drops it unrun; what starts waiting after a restart runs.
TEST(RestartTest, AContinuationOnTheContainersLifetimeRunsNothingOnceTheContainerIsRestartedOrGone)
{
    QStringList ran;
    std::vector<std::unique_ptr<QPromise<int>>> pending;
    const auto waitOn = [&](ProviderContainer &container, const QString &name) {
        auto &promise = pending.emplace_back(std::make_unique<QPromise<int>>());
        promise->start();
        // The name is captured by value because the continuation runs after this helper has
        // returned; the list is captured by reference and outlives both containers.
        onSettled(promise->future(), container.lifetime(), [&ran, name](int) { ran << name; });
    };
    // Finishes the waiting promises and then runs the event loop, so a continuation that is still
    // alive adds its name and a dropped one is noticed by its absence.
    const auto settleAll = [&] {
        for (auto &promise : pending) {
            promise->addResult(1);
            promise->finish();
        }
        pending.clear();
        drainEvents();
    };
    auto root = std::make_unique<ProviderContainer>();
    auto scope = std::make_unique<ProviderContainer>(*root, std::vector<ProviderOverride>{localSettingsInitProvider.overrideWithValue("de")});

    waitOn(*root, "root before restart");
    waitOn(*scope, "scope before restart");
    // Ends the lifetime of the root and of the container nested in it, so both waits above are
    // dropped although their promises finish later.
    root->restart();
    waitOn(*root, "root after restart");
    settleAll();
    EXPECT_EQ(ran, QStringList{"root after restart"});

    // The nested container can still be waited on after its parent's restart, so this wait hangs
    // on its new lifetime.
    waitOn(*scope, "scope before destruction");
    waitOn(*root, "root before destruction");
    // The nested container goes first because it was built on the root.
    scope.reset();
    root.reset();
    // The promises finish when neither container exists any more, and the list must stay as it
    // was.
    settleAll();
    EXPECT_EQ(ran, QStringList{"root after restart"});
}
