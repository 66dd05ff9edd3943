/*
 * Starts the engine on a data folder on disk and checks what the host sees of start-up, the first
 * frame and a later failure. Each test turns a DataFolder into a project, whose arguments select
 * how the test application behaves, and hands it to a ViewController. A null engine() means that
 * start-up failed and errorString() says why; otherwise the view and the engine report through
 * callbacks while the event loop is pumped.
 */
#include "engine/engine.h"
#include "engine/engine_view.h"
#include "engine/view_controller.h"

#include "support/event_loop.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// A data folder whose "app.so" is the test application (or `content` written as a file).
class DataFolder {
public:
    // An empty path leaves the folder without a library, as the "missing" case and withFile()
    // need.
    explicit DataFolder(const QString &appLibrary = QStringLiteral(ENGINE_TEST_APP))
    {
        if (!appLibrary.isEmpty())
            QFile::link(appLibrary, project().appLibraryPath());
    }
    static DataFolder withFile(const QByteArray &content)
    {
        // The empty path has to be given here: with the default argument the file opened below
        // could be a link to the test application, and writing would go through to it.
        DataFolder folder(QString{});
        QFile file(folder.project().appLibraryPath());
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return folder;
    }
    engine::EngineProject project(const QStringList &arguments = {}) const
    {
        engine::EngineProject p(m_dir.path());
        p.setEntryPointArguments(arguments);
        return p;
    }

private:
    // Removes the folder on destruction, so a DataFolder must outlive the use of the projects made
    // from it.
    QTemporaryDir m_dir;
};

} // namespace

TEST(EngineRun, FailuresNameTheFileAndTheReason)
{
    const DataFolder missing{QString{}};
    const DataFolder notALibrary = DataFolder::withFile("this is no library");
    const DataFolder noEntry{QStringLiteral(SHARED_LIBRARY_WITHOUT_ENTRY)};
    const DataFolder app;
    const struct {
        const char *name;
        engine::EngineProject project;
        QString reason;
    } cases[] = {
        {"missing", missing.project(), QStringLiteral("the file does not exist")},
        {"not a library", notALibrary.project(), QStringLiteral("cannot be loaded: ")},
        {"no entry point", noEntry.project(), QStringLiteral("it has no entry point ordova_app_main")},
        {"entry point throws", app.project({QStringLiteral("throw")}),
         QStringLiteral("the entry point ordova_app_main failed: entry point exploded")},
        {"entry point fails", app.project({QStringLiteral("fail")}),
         QStringLiteral("the entry point ordova_app_main failed: no database")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        engine::ViewController controller(640, 480, c.project);
        EXPECT_EQ(controller.engine(), nullptr);
        const QString error = controller.errorString();
        // The message is one line of the form "<library path>: <reason>". The reason is looked for
        // with contains(), since "cannot be loaded: " is followed by further text.
        EXPECT_TRUE(error.startsWith(c.project.appLibraryPath() + QStringLiteral(": "))) << error.toStdString();
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
        EXPECT_FALSE(error.contains(u'\n'));
    }
}

TEST(EngineRun, TheApplicationHandsOverItsRootAndHearsOfTheFirstFrame)
{
    const DataFolder app;
    engine::ViewController controller(640, 480, app.project({QStringLiteral("root")}));
    ASSERT_NE(controller.engine(), nullptr) << controller.errorString().toStdString();
    engine::EngineView *view = controller.view();
    ASSERT_NE(view->root(), nullptr);
    EXPECT_EQ(view->root()->parentWidget(), view);

    bool rootReady = false;
    // No events are processed before the check, so the callback has to run inside this call.
    view->setRootReadyCallback([&] { rootReady = true; });
    EXPECT_TRUE(rootReady) << "a root handed over earlier is reported at once";

    int firstFrames = 0;
    view->onFirstFrame([&] { ++firstFrames; });
    view->show();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return firstFrames == 1; }));
    EXPECT_EQ(view->root()->geometry(), view->rect());

    // After the first frame, a late listener still hears of it, once.
    view->onFirstFrame([&] { ++firstFrames; });
    // Asks for another paint, in which a listener that was not dropped would count again: one call
    // for each of the two listeners makes 2.
    view->update();
    testsupport::drainEvents();
    EXPECT_EQ(firstFrames, 2);
}

TEST(EngineRun, AFatalErrorAfterStartUpReachesTheHost)
{
    const DataFolder app;
    engine::ViewController controller(640, 480, app.project({QStringLiteral("late-fail")}));
    ASSERT_NE(controller.engine(), nullptr) << controller.errorString().toStdString();
    QString reason;
    // Start-up has already succeeded here, so the error is expected from the event loop, once this
    // handler is in place.
    controller.engine()->setFatalErrorHandler([&](const QString &r) { reason = r; });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !reason.isEmpty(); }));
    EXPECT_EQ(reason, QStringLiteral("settings unreadable"));
}
