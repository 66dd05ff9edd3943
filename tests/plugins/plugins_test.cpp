/*
 * Drives the host plug-ins through the fixture's messenger, partly through the application's
 * Channel classes and partly by invoking methods on a named channel. Answers arrive as futures:
 * await() pumps the event loop and returns the value, while failureCode() turns a failure into its
 * code and gives an empty string for success. The connectivity test also sends in the other
 * direction, from the platform side to a listener.
 */
#include "plugin_fixture.h"

#include "engine/method_channel.h"
#include "sync_extension/sync_extension.h"
#include "tovrik/infrastructure/platform/channel_audio_player.h"
#include "tovrik/infrastructure/platform/channel_clipboard.h"
#include "tovrik/infrastructure/platform/channel_connectivity.h"
#include "tovrik/infrastructure/platform/channel_permissions.h"
#include "tovrik/infrastructure/platform/channel_vibration_service.h"

#include <QSignalSpy>

#include <sqlite3.h>

using engine::Value;
using engine::ValueMap;
using tovrik::ConnectivityResult;

TEST_F(PluginTest, ThePluginsAreRegisteredInTheirFixedOrder)
{
    // Whole lists are compared, so a plug-in that is added, dropped or moved fails here until the
    // list is changed to match.
    EXPECT_EQ(engine().pluginNames(),
              (QStringList{"DeepLinksPlugin", "AudioPlayerPlugin", "ConnectivityPlugin", "FileDropPlugin", "FileSaverPlugin",
                           "FileDialogsPlugin", "FirebaseCorePlugin", "ClipboardPlugin", "PermissionsPlugin",
                           "SyncExtensionPlugin", "SharePlugin", "SqlitePlugin", "UrlLauncherPlugin"}));
}

TEST_F(PluginTest, SoundsAnswerOnceStartedEvenWithoutAnOutputDevice)
{
    tovrik::ChannelAudioPlayer player(messenger());
    QFuture<void> played = player.playAsset(QStringLiteral("audio/confirm.wav"));
    // Waits by hand instead of through await(), so that a hang stops the test with its own
    // message.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return played.isFinished(); }, 10000)) << "the player hung";
    // waitForFinished() rethrows a failure stored in the future, which makes this the check that
    // playing succeeded.
    EXPECT_NO_THROW(played.waitForFinished());
    // A second sound replaces the first.
    EXPECT_EQ(failureCode(player.playAsset(QStringLiteral("audio/confirm.wav"))), QString());

    EXPECT_EQ(failureCode(player.playAsset(QStringLiteral("audio/missing.wav"))), QStringLiteral("not-found"));
    // The paths climb out of the assets folder at once, climb out after entering a subfolder, are
    // absolute, or are empty. They expect bad-asset rather than not-found, so a refused path stays
    // distinct from a missing sound.
    for (const QString &outside : {QStringLiteral("../app.so"), QStringLiteral("audio/../../app.so"),
                                   QStringLiteral("/etc/passwd"), QString()}) {
        SCOPED_TRACE(outside.toStdString());
        EXPECT_EQ(failureCode(player.playAsset(outside)), QStringLiteral("bad-asset"));
    }

    // Without its player library, sounds fail with a reason; nothing else breaks.
    QTemporaryDir withoutPlayer;
    // The sound itself is copied into the second data folder, so the missing library is the one
    // thing left to cause the failure.
    QDir(withoutPlayer.path()).mkpath(QStringLiteral("assets/audio"));
    QFile::copy(assetsPath() + QStringLiteral("/audio/confirm.wav"), withoutPlayer.filePath(QStringLiteral("assets/audio/confirm.wav")));
    // This engine gets no view, so registering the plug-ins has to work with a null one too.
    engine::Engine bare(engine::EngineProject(withoutPlayer.path()), nullptr);
    RegisterHostPlugins(bare.ref());
    tovrik::ChannelAudioPlayer silent(bare.appEngine().messenger());
    EXPECT_EQ(failureCode(silent.playAsset(QStringLiteral("audio/confirm.wav"))), QStringLiteral("unavailable"));
}

TEST_F(PluginTest, TheClipboardKeepsText)
{
    tovrik::ChannelClipboard clipboard(messenger());
    // The text mixes accented letters and a symbol beyond Latin-1, so a lossy conversion on the
    // way out or back would show.
    await(clipboard.setText(QStringLiteral("Kód: ŽLU-0042 ✓")));
    EXPECT_EQ(await(clipboard.getText()), std::optional<QString>(QStringLiteral("Kód: ŽLU-0042 ✓")));
    EXPECT_EQ(await(channel(QStringLiteral("ordova/clipboard")).invoke(QStringLiteral("hasStrings"))), Value(true));
    // Arguments of the wrong shape are refused, not guessed.
    EXPECT_EQ(failureCode(channel(QStringLiteral("ordova/clipboard")).invoke(QStringLiteral("setText"), ValueMap{{"text", 5}})),
              QStringLiteral("bad-arguments"));
}

TEST_F(PluginTest, TheLibraryPluginsReportTheirVersions)
{
    // The expected version is asked of the linked library at run time, so an SQLite upgrade needs
    // no change here.
    EXPECT_EQ(await(channel(QStringLiteral("ordova/sqlite")).invoke(QStringLiteral("version"))),
              Value(QString::fromUtf8(sqlite3_libversion())));
    EXPECT_EQ(await(channel(QStringLiteral("ordova/sync_extension")).invoke(QStringLiteral("version"))),
              Value(QString::fromUtf8(sync_extension::kVersion)));
}

TEST_F(PluginTest, DesktopAnswersOfTheRemainingPlugins)
{
    EXPECT_EQ(failureCode(channel(QStringLiteral("ordova/firebase_core")).invoke(QStringLiteral("initializeCore"))),
              QStringLiteral("unsupported"));
    // An empty Value is the expected answer here. await() returns one after a timeout as well, but
    // records a test failure first, so the two cannot be confused.
    EXPECT_EQ(await(channel(QStringLiteral("ordova/deep_links")).invoke(QStringLiteral("getInitialLink"))), Value());

    tovrik::ChannelPermissions permissions(messenger());
    EXPECT_EQ(await(permissions.status(tovrik::Permission::bluetoothScan)), tovrik::PermissionStatus::granted);
    const auto requested = await(permissions.request({tovrik::Permission::bluetoothConnect, tovrik::Permission::locationWhenInUse}));
    EXPECT_EQ(requested.value(tovrik::Permission::bluetoothConnect), tovrik::PermissionStatus::granted);
    EXPECT_EQ(requested.value(tovrik::Permission::locationWhenInUse), tovrik::PermissionStatus::granted);
    EXPECT_FALSE(await(permissions.openAppSettings()));

    // No plug-in vibrates on the desktop: there is no vibrator, and vibrating does nothing.
    tovrik::ChannelVibrationService vibration(messenger());
    EXPECT_FALSE(await(vibration.hasVibrator()));
    // An empty code means the call completed without failing, even though hasVibrator() has just
    // answered false.
    EXPECT_EQ(failureCode(vibration.vibrate({120, {}, {}, -1, -1, 0.5})), QString());
}

TEST_F(PluginTest, ConnectivityAnswersAndReportsChangesWhileListenedTo)
{
    tovrik::ChannelConnectivity connectivity(messenger());
    // The actual result depends on the machine running the test, so it is enough that the list is
    // not empty.
    EXPECT_FALSE(await(connectivity.checkConnectivity()).isEmpty());

    QList<QList<ConnectivityResult>> changes;
    QObject context;
    foundation::Subscription subscription =
        connectivity.onConnectivityChanged().listen(&context, [&](const QList<ConnectivityResult> &c) { changes.append(c); });
    // What the plug-in sends when the system reports a change.
    engine::MethodChannel(engine().messenger().platformSide(), QStringLiteral("ordova/connectivity"))
        .invokeMethod(QStringLiteral("changed"), engine::ValueList{QStringLiteral("none")});
    // The string sent from the platform side has to come out as a list holding the matching enum
    // value.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !changes.isEmpty(); }));
    EXPECT_EQ(changes.first(), QList<ConnectivityResult>{ConnectivityResult::none});
    // Cancels while the list, the context and the channel object still exist, then lets the loop
    // handle what is still queued.
    subscription.cancel();
    testsupport::drainEvents();
}
