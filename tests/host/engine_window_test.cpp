/*
 * Opens an EngineWindow on a real engine project and follows it from start to close. The first
 * test links the test application into a temporary data folder as app.so, opens the window, waits
 * for a painted frame and then closes it inside a running event loop. The second leaves the folder
 * empty and checks that a failed open shows nothing and names the library it wanted.
 */
#include "host/engine_window.h"

#include "support/event_loop.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

TEST(EngineWindow, OpensAt10x10With1280x720AndShowsOnceTheRootArrives)
{
    QTemporaryDir data;
    QFile::link(QStringLiteral(ENGINE_TEST_APP), data.filePath(QStringLiteral("app.so")));
    engine::EngineProject project(data.path());
    project.setEntryPointArguments({QStringLiteral("root")});

    host::EngineWindow window(project);
    ASSERT_TRUE(window.open(QStringLiteral("Ordova"), QPoint(10, 10), QSize(1280, 720))) << window.errorString().toStdString();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ordova"));
    EXPECT_EQ(window.pos(), QPoint(10, 10));
    EXPECT_EQ(window.size(), QSize(1280, 720));
    // The test application hands its root over while it starts.
    EXPECT_TRUE(window.isVisible());
    engine::EngineView *view = window.controller()->view();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return view->hasPaintedFrame(); }));
    EXPECT_EQ(view->geometry(), window.rect());
    EXPECT_EQ(window.controller()->engine()->pluginNames().size(), 13);

    // Closing the window ends the event loop with exit code 0.
    window.setQuitWhenClosed(true);
    // Queued so that the close happens inside exec(); ending the loop before it runs would have no
    // effect.
    QTimer::singleShot(0, &window, [&] { window.close(); });
    QTimer guard;
    guard.setSingleShot(true);
    // If closing does not end the loop, this does so after ten seconds with 99, which the check
    // for 0 reports instead of hanging.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST(EngineWindow, StaysHiddenWhenTheApplicationCannotStart)
{
    QTemporaryDir data;
    host::EngineWindow window{engine::EngineProject(data.path())};
    EXPECT_FALSE(window.open(QStringLiteral("Ordova"), QPoint(10, 10), QSize(1280, 720)));
    EXPECT_TRUE(window.errorString().contains(data.filePath(QStringLiteral("app.so"))));
    EXPECT_EQ(window.controller(), nullptr);
    EXPECT_FALSE(window.isVisible());
}
