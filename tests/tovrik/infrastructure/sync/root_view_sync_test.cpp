#include "sync_state_fixture.h"

#include "tovrik/infrastructure/database/powersync/sync_connection_providers.h"
#include "tovrik/infrastructure/database/powersync/tovrik_connector.h"
#include "tovrik/presentation/app/my_app.h"
#include "tovrik_ui/components/feedback/c_flash_bar.h"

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

// Changes the server refused for good are undone; the root view tells the user which.
TEST_F(RootViewSyncTest, ShowsTheChangesTheServerRefused)
{
    start(true);
    signedIn(true, true);
    auto app = std::make_unique<tovrik::MyApp>(*container);
    app->show();
    const tovrik::TovrikConnectorPtr connector = container->read(tovrik::tovrikConnectorProvider);
    connector->setUserId(QStringLiteral("u1"));
    connector->setSessionOrgId(QStringLiteral("org1"));
    backend.answer("POST", QStringLiteral("/data"),
                   ServerAnswer::json(200, {{"success", false}, {"processed", 0}, {"error", "Not a member"}, {"retryable", false}}));
    sql(QStringLiteral("INSERT INTO items(id, name, count, organizationId) VALUES ('i1', 'Saw', 1, 'org1')"));

    await(connector->uploadData(*database));
    const auto bars = [&] { return app->findChildren<tovrik_ui::CFlashBar *>(); };
    ASSERT_TRUE(processEventsUntil([&] { return !bars().isEmpty(); }));
    EXPECT_EQ(bars().first()->titleText(), QStringLiteral("Changes not saved"));
    EXPECT_EQ(bars().first()->contentText(), QStringLiteral("The server refused 1 change (Saw). It was undone on this device."));
    EXPECT_EQ(count("items"), 0);
}

} // namespace
} // namespace testsupport
