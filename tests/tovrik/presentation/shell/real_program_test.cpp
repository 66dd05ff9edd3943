#include "stored_settings.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tovrik;

namespace {

// The program as the user starts it, headless over a home of its own, until its first frame.
class RealProgramTest : public ::testing::Test {
protected:
    QString dataFolder() const { return home.filePath(".local/share/tovrik"); }

    QString runUntilFirstFrame()
    {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        env.insert("XDG_RUNTIME_DIR", home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ORDOVA_EXIT_AFTER_FIRST_FRAME", "1");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(ORDOVA_HOST_BINARY, {});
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

} // namespace
