/*
 * Drives sounds and vibrations from the facades through the use cases and repositories down to
 * fake platform services, then checks what reached the fakes and which log records were kept. The
 * fixture builds that chain over one shared Logger, so records of the use case and of the
 * repository land in one history in the order they happen. Time for the throttler comes from a
 * fake clock that moves only when a test advances it. Later tests build the same chain through the
 * providers and check the sound files on disk.
 */
#include "tovrik/application/facades/audio_facade.h"
#include "tovrik/application/facades/feedback_providers.h"
#include "tovrik/application/facades/haptics_facade.h"
#include "tovrik/core/unimplemented_error.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service_impl.h"
#include "tovrik/infrastructure/repositories/audio_player_repository_impl.h"
#include "tovrik/infrastructure/repositories/haptics_repository_impl.h"

#include "foundation/fake_clock.h"
#include "foundation/futures.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

#include <QFile>

#include <stdexcept>

using namespace foundation;
using namespace tovrik;

namespace {

// Reports its failure through the returned future, where the vibration fake throws from the call
// itself; between them the tests cover both ways a platform service can fail.
class FakeAudioPlayer final : public AudioPlayer {
public:
    QFuture<void> playAsset(const QString &relativePath) override
    {
        // Recorded before the failure check, so a sound that fails still counts as having reached
        // the player.
        played.append(relativePath);
        if (fails)
            return foundation::failedFuture<void>(std::runtime_error("no audio device"));
        return QtFuture::makeReadyFuture();
    }
    QStringList played;
    bool fails = false;
};

class FakeVibrationService final : public VibrationService {
public:
    QFuture<bool> hasVibrator() override { return QtFuture::makeReadyFuture(vibrator); }
    QFuture<void> vibrate(const VibrationRequest &request) override
    {
        // Thrown before any future exists, so the repository has to catch it around the call and
        // not only in a continuation. The request is not recorded in that case.
        if (fails)
            throw std::runtime_error("motor stuck");
        requests.append(request);
        return QtFuture::makeReadyFuture();
    }
    bool vibrator = true;
    bool fails = false;
    QList<VibrationRequest> requests;
};

class FeedbackTest : public ::testing::Test {
protected:
    FeedbackTest()
    {
        // Console output is off, but the records still go into the history that takeLines reads.
        LoggerSettings quiet;
        quiet.useConsoleLogs = false;
        logger = std::make_shared<Logger>(quiet);
        UseCaseLogger useCaseLogger(std::make_shared<LoggingServiceImpl>(logger));
        // The fakes are ready here because default member initialisers run before the constructor
        // body. The logger has none, so it must be assigned before the repositories receive it.
        playAudio = std::make_shared<PlayAudio>(std::make_shared<AudioPlayerRepositoryImpl>(player, logger), useCaseLogger);
        haptics = std::make_shared<HapticsFacade>(
            std::make_shared<Vibrate>(std::make_shared<HapticsRepositoryImpl>(vibration, logger), useCaseLogger));
    }

    // "<key>: <message>" of every kept record, then the history is cleared.
    QStringList takeLines()
    {
        // The lines leave out the error attached to a record, so a test that needs it must copy
        // the history before calling this.
        QStringList out;
        for (const auto &r : logger->history())
            out << r.key + ": " + r.message;
        logger->clearHistory();
        return out;
    }

    // Must stay declared above the throttler, whose initialiser uses it: members are initialised
    // in the order of declaration.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(DateTime::fromLocalParts(2024, 6, 1, 12));
    std::shared_ptr<Throttler> throttler = std::make_shared<Throttler>(clock);
    std::shared_ptr<FakeAudioPlayer> player = std::make_shared<FakeAudioPlayer>();
    std::shared_ptr<FakeVibrationService> vibration = std::make_shared<FakeVibrationService>();
    LoggerPtr logger;
    std::shared_ptr<PlayAudio> playAudio;
    std::shared_ptr<HapticsFacade> haptics;
};

TEST_F(FeedbackTest, OneSoundPer500MillisecondsAcrossEveryFacade)
{
    // Both facades get the same throttler, so the window is shared between them and a sound from
    // one silences the other.
    AudioFacade first(playAudio, throttler);
    AudioFacade second(playAudio, throttler);

    first.play(AudioClip::confirmation);
    clock->advanceMilliseconds(100);
    second.play(AudioClip::invalid);
    // 100 + 399 = 499 ms after the first sound, one millisecond short of the window's end, so this
    // one is dropped as well.
    clock->advanceMilliseconds(399);
    first.playAsset("assets/audio/congrats.wav");
    EXPECT_EQ(player->played, QStringList{"audio/confirm.wav"});
    EXPECT_EQ(takeLines(), (QStringList{"info: Play audio: assets/audio/confirm.wav started",
                                        "debug: AudioPlayerRepository.playAssetPath(assets/audio/confirm.wav)",
                                        "debug: AudioPlayerRepository.playAssetPath: SUCCESS",
                                        "info: Play audio: assets/audio/confirm.wav succeeded"}))
        << "dropped sounds leave no trace";

    // The dropped attempts at 100 and 499 ms must not restart the window. If the one at 499 had,
    // only 101 ms would have passed here and this sound would be lost too.
    clock->advanceMilliseconds(101); // 600 ms after the first
    second.play(AudioClip::accessDenied);
    EXPECT_EQ(player->played.last(), "audio/access_denied.mp3");

    // A clock set back behind the running window does not keep the sounds away.
    clock->advanceMilliseconds(-60'000);
    // The clock now stands 60,000 ms before the last sound, so the elapsed time is negative. A
    // plain "less than 500" test would keep dropping sounds for another 60.5 seconds of clock
    // time.
    first.play(AudioClip::denial);
    EXPECT_EQ(player->played.last(), "audio/denied_ding.wav");
}

TEST_F(FeedbackTest, OnlyTheAssetsPrefixIsRemovedAndOnlyOnce)
{
    // Calls the use case directly, because a facade would throttle all but the first of these
    // calls. "assets/assets/x.wav" loses one prefix and becomes "assets/x.wav"; "my_assets/x.wav"
    // has the text, but not at its start, and stays whole.
    for (const QString &path : {QStringLiteral("assets/audio/congrats.wav"), QStringLiteral("audio/congrats.wav"),
                                QStringLiteral("assets/assets/x.wav"), QStringLiteral("my_assets/x.wav")})
        testsupport::await(playAudio->call(path));
    EXPECT_EQ(player->played,
              (QStringList{"audio/congrats.wav", "audio/congrats.wav", "assets/x.wav", "my_assets/x.wav"}));
}

// A failing sound is logged by the repository and by the use case, and goes no further.
TEST_F(FeedbackTest, AFailingSoundIsLoggedTwiceAndDropped)
{
    player->fails = true;
    // The facade is a temporary that is gone before the events are drained, so handling that is
    // still pending must not depend on it.
    AudioFacade(playAudio, throttler).play(AudioClip::congrats);
    testsupport::drainEvents();
    // A copy, taken first because takeLines clears the history.
    const auto history = logger->history();
    EXPECT_EQ(takeLines(), (QStringList{"info: Play audio: assets/audio/congrats.wav started",
                                        "debug: AudioPlayerRepository.playAssetPath(assets/audio/congrats.wav)",
                                        "error: AudioPlayerRepository.playAssetPath FAILED",
                                        "exception: Play audio: assets/audio/congrats.wav failed"}));
    // Stops the test here if records are missing, since the next lines index into the list.
    ASSERT_EQ(history.size(), 4);
    // The same text at both levels shows that the repository passes the original cause on to the
    // use case.
    EXPECT_EQ(history[2].error->text(), "no audio device");
    EXPECT_EQ(history[3].error->text(), "no audio device");
}

TEST_F(FeedbackTest, TheErrorVibrationSendsItsPatternWithTheDeviceDefaults)
{
    testsupport::await(haptics->error());
    ASSERT_EQ(vibration->requests.size(), 1);
    // The whole request is compared, so a change to a field the caller did not set shows up too.
    // The logged 300 ms is the duration field, not the sum of the pattern, which is 250.
    VibrationRequest expected;
    expected.duration = 300;
    expected.pattern = {0, 50, 50, 150};
    expected.intensities = {};
    expected.repeat = -1;
    expected.amplitude = -1;
    expected.sharpness = 0.5;
    EXPECT_EQ(vibration->requests[0], expected);
    EXPECT_EQ(takeLines(), (QStringList{"info: Vibrate started", "debug: HapticsRepository.vibrate(duration: 300ms)",
                                        "debug: HapticsRepository.isSupported()",
                                        "debug: HapticsRepository.isSupported: true",
                                        "debug: HapticsRepository.vibrate: SUCCESS", "info: Vibrate succeeded"}));

    // takeLines cleared the log but not the fake's requests, so this vibration is at index 1.
    testsupport::await(haptics->success());
    EXPECT_EQ(vibration->requests[1].duration, 120);
    EXPECT_TRUE(vibration->requests[1].pattern.isEmpty());
}

TEST_F(FeedbackTest, WithoutAVibratorNothingVibratesAndNothingFails)
{
    // A missing vibrator counts as a skip and not as an error: the use case still logs success and
    // the future completes normally.
    vibration->vibrator = false;
    testsupport::await(haptics->error());
    EXPECT_TRUE(vibration->requests.isEmpty());
    EXPECT_EQ(takeLines(), (QStringList{"info: Vibrate started", "debug: HapticsRepository.vibrate(duration: 300ms)",
                                        "debug: HapticsRepository.isSupported()",
                                        "debug: HapticsRepository.isSupported: false",
                                        "debug: HapticsRepository.vibrate: Not supported, skipping",
                                        "info: Vibrate succeeded"}));
}

TEST_F(FeedbackTest, AFailingVibrationIsLoggedAndTheFacadeStillCompletes)
{
    vibration->fails = true;
    QFuture<void> done = haptics->vibrate(HapticCommand{50, std::nullopt, -1});
    // Events are pumped until the future is done, because waitForFinished blocks this thread and
    // would keep queued continuations from running. It also rethrows a stored exception, which is
    // what the next check relies on.
    testsupport::processEventsUntil([&] { return done.isFinished(); });
    EXPECT_NO_THROW(done.waitForFinished());
    EXPECT_EQ(takeLines(), (QStringList{"info: Vibrate started", "debug: HapticsRepository.vibrate(duration: 50ms)",
                                        "debug: HapticsRepository.isSupported()",
                                        "debug: HapticsRepository.isSupported: true",
                                        "error: HapticsRepository.vibrate FAILED", "exception: Vibrate failed"}));
}

TEST_F(FeedbackTest, TheProvidersWireTheFacadesToThePlatformGivenAtStartUp)
{
    // The container shares the fixture's fakes, so what its facades do can be read from the same
    // lists as before.
    foundation::ProviderContainer container({loggerProvider.overrideWithValue(logger),
                                             audioPlayerProvider.overrideWithValue(player),
                                             vibrationServiceProvider.overrideWithValue(vibration)});
    container.read(audioFacadeProvider)->play(AudioClip::confirmationUpward);
    testsupport::await(container.read(hapticsFacadeProvider)->success());
    EXPECT_EQ(player->played, QStringList{"audio/confirmation_upward.wav"});
    EXPECT_EQ(vibration->requests.size(), 1);
    EXPECT_TRUE(container.read(stopAudioProvider) != nullptr);

    // Two levels of emptiness: the provider has finished with a value, and that value is "no
    // token".
    const auto token = container.read(initializeNotificationsProvider);
    ASSERT_TRUE(token.hasValue());
    EXPECT_EQ(*token.valueOrNull(), std::nullopt);

    // With only the logger overridden, reading a facade already throws, so a forgotten platform
    // service shows when the facade is first read and not at the first sound.
    foundation::ProviderContainer bare({loggerProvider.overrideWithValue(logger)});
    EXPECT_THROW(bare.read(audioFacadeProvider), UnimplementedError);
    EXPECT_THROW(bare.read(hapticsFacadeProvider), UnimplementedError);
}

TEST(AudioClipTest, EveryClipHasItsSoundAmongTheAssets)
{
    // The clips are listed by hand, so a new one is checked only once it is added here.
    for (AudioClip clip : {AudioClip::confirmation, AudioClip::confirmationUpward, AudioClip::denial,
                           AudioClip::invalid, AudioClip::accessDenied, AudioClip::congrats}) {
        const QString path = audioClipAssetPath(clip);
        ASSERT_TRUE(path.startsWith("assets/audio/")) << path.toStdString();
        // The macro must be defined as a string literal by the build, as it is joined to "/" at
        // compile time.
        QFile file(QStringLiteral(ORDOVA_SOURCE_DIR "/") + path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        // Twelve bytes cover a WAV header's "RIFF", its four size bytes and "WAVE" at offset 8. An
        // MP3 starts with an ID3 tag or with a frame whose first byte is 0xFF; the cast is needed
        // because a signed char would hold that as -1.
        const QByteArray head = file.read(12);
        if (path.endsWith(".wav"))
            EXPECT_TRUE(head.startsWith("RIFF") && head.mid(8, 4) == "WAVE") << path.toStdString();
        else
            EXPECT_TRUE(head.startsWith("ID3") || static_cast<quint8>(head[0]) == 0xFF) << path.toStdString();
        EXPECT_GT(file.size(), 1000);
    }
    EXPECT_EQ(audioClipText(AudioClip::confirmationUpward), "AudioClip.confirmationUpward");
}

} // namespace
