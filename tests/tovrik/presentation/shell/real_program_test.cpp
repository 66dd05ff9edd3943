/*
 * Runs the built program as a separate process and judges it by its exit code and the messages it
 * prints. Each test has a temporary home, reached through the environment given to the process,
 * and may store settings there before the start to act as a returning user. Two tests let the
 * program end by itself after its first frame; the third keeps one copy running while a second
 * starts on the same profile.
 */
#include "stored_settings.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tovrik;

namespace {

// The program as the user starts it, headless over a home of its own, until its first frame.
class RealProgramTest : public ::testing::Test {
protected:
    // Must agree with XDG_DATA_HOME in environment(), or settings stored by a test would lie where
    // the program does not look.
    QString dataFolder() const { return home.filePath(".local/share/tovrik"); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        // QTemporaryDir creates its folder for the owner alone, as a runtime directory has to be.
        env.insert("XDG_RUNTIME_DIR", home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }

    QString runUntilFirstFrame()
    {
        QProcess program;
        QProcessEnvironment env = environment();
        env.insert("ORDOVA_EXIT_AFTER_FIRST_FRAME", "1");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(ORDOVA_HOST_BINARY, {});
        // A timeout or a bad exit code is recorded without ending the test, so the output is still
        // returned for the caller's messages.
        EXPECT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitCode(), 0);
        return QString::fromUtf8(program.readAll());
    }

    QTemporaryDir home;
};

TEST_F(RealProgramTest, AFreshDataFolderOpensTheOnboarding)
{
    const QString output = runUntilFirstFrame();
    EXPECT_TRUE(output.contains("Route pushed: OnboardingRoute")) << output.toStdString();
    EXPECT_FALSE(output.contains("Route pushed: ItemsRoute"));
    EXPECT_TRUE(output.contains("first frame"));
}

TEST_F(RealProgramTest, AReturningUserOpensTheItems)
{
    shelltest::storeSettingsAt(dataFolder(), [](LocalSettings &s) { s.hasSeenOnboarding = true; });

    const QString output = runUntilFirstFrame();
    EXPECT_TRUE(output.contains("Route pushed: ItemsRoute (/)")) << output.toStdString();
    EXPECT_FALSE(output.contains("OnboardingRoute"));
}

// A second start on the profile asks the running copy to bring its window to the front and ends
// by itself; the first runs on.
TEST_F(RealProgramTest, ASecondStartBringsTheFirstToTheFrontAndEnds)
{
    shelltest::storeSettingsAt(dataFolder(), [](LocalSettings &s) { s.hasSeenOnboarding = true; });
    QProcess first;
    first.setProcessEnvironment(environment());
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.start(ORDOVA_HOST_BINARY, {});
    ASSERT_TRUE(first.waitForStarted(60000));
    QString firstOutput;
    // Output gathers in firstOutput over all calls, so a line split between two reads, or one that
    // came during an earlier wait, is still found. The wait ends with the text, after 60 seconds,
    // or once the process has stopped.
    const auto firstSays = [&](const QString &line) {
        QDeadlineTimer deadline(60000);
        while (!firstOutput.contains(line) && !deadline.hasExpired() && first.state() != QProcess::NotRunning) {
            first.waitForReadyRead(1000);
            firstOutput += QString::fromUtf8(first.readAll());
        }
        return firstOutput.contains(line);
    };
    // The second copy may start only when the first has its window's route open. FAIL leaves the
    // test at once, so the process is ended and waited for before it.
    if (!firstSays("Route pushed: ItemsRoute")) {
        first.kill();
        first.waitForFinished();
        FAIL() << firstOutput.toStdString();
    }

    QProcess second;
    // ORDOVA_EXIT_AFTER_FIRST_FRAME is not set here, so an end within the time limit is the second
    // copy's own decision.
    second.setProcessEnvironment(environment());
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(ORDOVA_HOST_BINARY, {});
    ASSERT_TRUE(second.waitForFinished(60000));
    const QString secondOutput = QString::fromUtf8(second.readAll());
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(secondOutput.contains("Ordova is already running on this profile: its window was brought to the front"))
        << secondOutput.toStdString();
    EXPECT_FALSE(secondOutput.contains("Route pushed")) << secondOutput.toStdString();
    EXPECT_TRUE(firstSays("Another start on this profile asked for this window: brought to the front")) << firstOutput.toStdString();

    first.terminate();
    EXPECT_TRUE(first.waitForFinished(60000));
    EXPECT_EQ(first.exitCode(), 0);
}

} // namespace
