#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QStringList errorLines;
};

// A copy of the program in a fresh folder with its own data folder, run headless with the switch
// that ends it after its first painted frame, and with its own home so that it touches nothing of
// the user's.
class HostTest : public ::testing::Test {
protected:
    HostTest()
    {
        QDir root(m_root.path());
        root.mkpath(QStringLiteral("data"));
        root.mkpath(QStringLiteral("home"));
        QFile::copy(QStringLiteral(ORDOVA_HOST_BINARY), program());
        QFile::link(QStringLiteral(ORDOVA_HOST_ASSETS), root.filePath(QStringLiteral("data/assets")));
    }

    QString program() const { return m_root.filePath(QStringLiteral("tovrik")); }
    QString appLibrary() const { return m_root.filePath(QStringLiteral("data/app.so")); }
    void installApp(const QString &library) { QFile::link(library, appLibrary()); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString home = m_root.filePath(QStringLiteral("home"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        return env;
    }

    ProgramRun start(const QStringList &arguments = {})
    {
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("ORDOVA_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program(), arguments);
        ProgramRun result;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "tovrik did not end";
            return result;
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        // The program's own lines; the libraries' chatter (Qt's offscreen warnings) aside.
        const QStringList lines = QString::fromLocal8Bit(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            if (line.startsWith(QStringLiteral("tovrik")))
                result.errorLines.append(line);
        }
        return result;
    }

    QTemporaryDir m_root;
};

QStringList symbols(const QStringList &nmArguments)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), nmArguments);
    EXPECT_TRUE(nm.waitForFinished(60000));
    EXPECT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QStringList names;
    for (const QString &line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        names.append(line.section(u' ', -1));
    return names;
}

TEST_F(HostTest, StartsAndEndsAfterItsFirstPaintedFrame)
{
    installApp(QStringLiteral(ORDOVA_APP_LIBRARY));
    const ProgramRun run = start();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("first frame"))) << run.out.toStdString();
    EXPECT_TRUE(run.errorLines.isEmpty()) << run.errorLines.join(u'\n').toStdString();
}

// Asked to end (by the session, a service manager or Ctrl+C), the program shuts down as on
// quitting: the application's shutdown runs and it ends with exit code 0, not killed by the signal.
TEST_F(HostTest, ATerminationSignalEndsItAsQuittingDoes)
{
    installApp(QStringLiteral(ORDOVA_APP_LIBRARY));
    const QString firstFrame = m_root.filePath(QStringLiteral("first-frame.png"));
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("ORDOVA_FIRST_FRAME_SCREENSHOT"), firstFrame);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program());
    const QDeadlineTimer started(60000);
    while (!QFile::exists(firstFrame) && !started.hasExpired() && process.state() != QProcess::NotRunning)
        process.waitForFinished(50);
    ASSERT_TRUE(QFile::exists(firstFrame)) << process.readAllStandardError().toStdString();

    process.terminate();
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().right(4000).toStdString();
}

TEST_F(HostTest, WithoutTheApplicationLibraryItEndsWithOneClearLine)
{
    const ProgramRun run = start();
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.errorLines.size(), 1) << run.errorLines.join(u'\n').toStdString();
    EXPECT_EQ(run.errorLines.first(),
              QStringLiteral("tovrik: cannot start Ordova: %1: the file does not exist").arg(appLibrary()));
    EXPECT_FALSE(run.out.contains(QStringLiteral("first frame")));
}

TEST_F(HostTest, AnApplicationThatFailsToStartEndsItWithOneClearLine)
{
    installApp(QStringLiteral(ENGINE_TEST_APP));
    const struct {
        const char *mode;
        QString line;
    } cases[] = {
        {"fail", QStringLiteral("tovrik: cannot start Ordova: %1: the entry point ordova_app_main failed: no database").arg(appLibrary())},
        {"throw", QStringLiteral("tovrik: cannot start Ordova: %1: the entry point ordova_app_main failed: entry point exploded").arg(appLibrary())},
        {"late-fail", QStringLiteral("tovrik: settings unreadable")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        const ProgramRun run = start({QString::fromLatin1(c.mode)});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.errorLines, QStringList{c.line});
    }
}

TEST_F(HostTest, AnExceptionEscapingAnEventReachesTheApplicationsErrorHook)
{
    installApp(QStringLiteral(ENGINE_TEST_APP));
    const ProgramRun run = start({QStringLiteral("throw-in-event")});
    EXPECT_TRUE(run.out.contains(QStringLiteral("hook caught: timer exploded"))) << run.out.toStdString();
    EXPECT_EQ(run.exitCode, 3);
}

TEST(ApplicationLibrary, ExportsOnlyItsEntryPoint)
{
    const QString library = QStringLiteral(ORDOVA_APP_LIBRARY);
    // Global and weak symbols only: the linker may list local ones in the dynamic table (type
    // information that relocations name), which nothing outside can bind to.
    QStringList exported;
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), library});
    ASSERT_TRUE(nm.waitForFinished(60000));
    for (const QString &line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        if (const QString type = line.section(u' ', -2, -2); !type.isEmpty() && type.at(0).isUpper())
            exported.append(line.section(u' ', -1));
    EXPECT_EQ(exported, QStringList{"ordova_app_main"});
    // Nor does it reach for the engine's or the plug-ins' code. A function is judged by its own
    // name, not its parameters: where the project's libraries are shared (the sanitizer build), the
    // library imports their functions, and some take an engine type.
    static const QRegularExpression foreign(QStringLiteral("engine::|plugins::|host::|Plugin|Ordova(Engine|Plugin)"));
    const QStringList imported = symbols({QStringLiteral("-D"), QStringLiteral("-C"), QStringLiteral("--undefined-only"), library});
    EXPECT_FALSE(imported.isEmpty());
    for (const QString &name : imported)
        EXPECT_FALSE(foreign.match(name.section(u'(', 0, 0)).hasMatch()) << name.toStdString();
}

// Libraries that only later screens need are loaded when first used, not with the application.
TEST(ApplicationLibrary, LeavesTheLibrariesOfLaterScreensOutOfTheStart)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(ORDOVA_APP_LIBRARY)});
    ASSERT_TRUE(readelf.waitForFinished(60000));
    const QString needed = QString::fromLocal8Bit(readelf.readAllStandardOutput());
    ASSERT_TRUE(needed.contains(QStringLiteral("libQt6Widgets"))) << needed.toStdString();
    for (const char *library : {"libQt6Svg", "libQt6Multimedia", "libQt6Pdf"})
        EXPECT_FALSE(needed.contains(QLatin1String(library))) << library;
}

} // namespace
