#include "sync_state_fixture.h"

#include "tovrik/presentation/app/my_app.h"

#include <QGuiApplication>

namespace testsupport {
namespace {

using RootViewSyncTest = SyncStateNTest;

// The root view holds the sync state for as long as it lives, and a resume (the application
// coming to the front) with a stored user fetches the session once, in the background.
TEST_F(RootViewSyncTest, KeepsTheSyncStateAliveAndRefreshesTheSessionOnResume)
{
    start();
    signedIn(true, true);
    auto app = std::make_unique<tovrik::MyApp>(*container);
    subscription = {};
    settle();
    EXPECT_TRUE(container->exists(tovrik::syncStateNProvider));

    const qsizetype before = sessionRequests();
    // Going to the back asks for nothing.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    settle();
    EXPECT_EQ(sessionRequests(), before);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    ASSERT_TRUE(processEventsUntil([&] { return sessionRequests() > before; }));
    settle();
    EXPECT_EQ(sessionRequests(), before + 1);

    // Without a stored user a resume asks for nothing.
    await(settings->update([](const LocalSettings &s) { return s.copyWith({.currentUserId = std::optional<QString>()}); }));
    settle();
    const qsizetype signedOut = sessionRequests();
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    settle();
    EXPECT_EQ(sessionRequests(), signedOut);

    app.reset();
    settle();
    EXPECT_FALSE(container->exists(tovrik::syncStateNProvider));
}

} // namespace
} // namespace testsupport
