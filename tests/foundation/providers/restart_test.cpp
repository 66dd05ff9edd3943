#include "foundation/providers/providers.h"
#include "recording_observer.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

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
const Provider<QString> localSettingsInitProvider("localSettingsInitProvider",
                                                  [](Ref &) -> QString { throw std::logic_error("not started"); });

int settingsDisposals = 0;

class LocaleNotifier : public Notifier<QString> {
public:
    QString build(Ref &ref) override
    {
        ref.onDispose([] { ++settingsDisposals; });
        return ref.watch(localSettingsInitProvider);
    }
};

const NotifierProvider<LocaleNotifier> localeNProvider("localeNProvider");
const Provider<QString> greetingProvider("greetingProvider", [](Ref &ref) {
    return ref.watch(loggerProvider)->name + ":" + ref.watch(localeNProvider);
});

} // namespace

TEST(RestartTest, FixedValueOfAnAutoDisposedProviderIsGivenAgainAfterRelease)
{
    ProviderContainer container({localSettingsInitProvider.overrideWithValue("cs")});
    EXPECT_EQ(container.read(localSettingsInitProvider), "cs");
    drainEvents();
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
    root.notifier(localeNProvider).setState("cs");
    ProviderContainer scope(root, {localSettingsInitProvider.overrideWithValue("de")});
    const Provider<QString> scoped("scopedProvider", [](Ref &ref) { return ref.watch(localSettingsInitProvider); },
                                   {.dependencies = {localSettingsInitProvider}});
    QStringList scopedSeen;
    auto scopedSubscription = scope.listen(scoped, [&](const QString &v) { scopedSeen << v; });
    observer->events.clear();

    root.restart();

    EXPECT_EQ(greetings, (QStringList{"app:cs", "app:en"}))
        << "the settings notifier starts again from the start-up record";
    EXPECT_EQ(root.read(loggerProvider), logger) << "the same fixed instance";
    EXPECT_EQ(settingsDisposals, 1);
    EXPECT_EQ(scopedSeen, QStringList{"de"}) << "nested scopes restart with their own fixed values";
    EXPECT_TRUE(observer->events.contains("dispose loggerProvider"));
    EXPECT_TRUE(observer->events.contains("dispose scopedProvider"));
    EXPECT_EQ(observer->events.indexOf("add greetingProvider"), observer->events.lastIndexOf("add greetingProvider"));

    root.notifier(localeNProvider).setState("cs");
    EXPECT_EQ(greetings.last(), "app:cs") << "the subscription follows the new instance";
}

TEST(RestartTest, AListenerMayRestartTheContainer)
{
    const StateProvider<bool> signedIn("signedInProvider", [](Ref &) { return true; });
    const Provider<QString> session("sessionProvider", [&](Ref &ref) { return ref.watch(signedIn) ? "token" : ""; });
    ProviderContainer root;
    int restarts = 0;
    QStringList sessions;
    auto logout = root.listen(signedIn, [&](const bool &v) {
        if (!v && restarts++ == 0)
            root.restart();
    });
    auto watcher = root.listen(session, [&](const QString &v) { sessions << v; });

    root.notifier(signedIn).setState(false);

    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(root.read(signedIn)) << "restarted from its initial state";
    EXPECT_EQ(sessions.last(), "token");
}
