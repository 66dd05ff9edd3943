#include "tovrik/presentation/facades/item_facade.h"

#include "tovrik/application/use_cases/use_case_fixture.h"
#include "tovrik/infrastructure/repositories/audio_player_repository_impl.h"
#include "tovrik/infrastructure/repositories/haptics_repository_impl.h"

#include "support/platform/fake_platform_services.h"

using namespace tovrik;

namespace {

// The facade over the real item use cases of a small register; sounds and vibrations go to the
// platform fakes, the sound throttle runs on a fake clock of its own.
class ItemFacadeTest : public testsupport::UseCaseFixture {
protected:
    void SetUp() override
    {
        UseCaseFixture::SetUp();
        platform.vibration->vibrator = true;
        const UseCaseLogger log = useCaseLogger();
        auto audio = std::make_shared<const AudioFacade>(
            std::make_shared<const PlayAudio>(std::make_shared<AudioPlayerRepositoryImpl>(platform.audioPlayer, logger), log),
            std::make_shared<foundation::Throttler>(throttleClock));
        auto haptics = std::make_shared<const HapticsFacade>(
            std::make_shared<const Vibrate>(std::make_shared<HapticsRepositoryImpl>(platform.vibration, logger), log));
        facade = std::make_shared<ItemFacade>(
            std::make_shared<const CreateItem>(repository, tracker, log, [] { return std::optional<QString>(); }),
            std::make_shared<const UpdateItem>(repository, tracker, log), std::make_shared<const SetItemTags>(itemsLabels, tracker),
            audio, haptics, std::make_shared<const DeleteItem>(repository, itemsLabels, tracker, log));
    }
    void TearDown() override
    {
        facade.reset();
        UseCaseFixture::TearDown();
    }

    // Runs the task to its end, then lets the feedback reach the fakes; answers whether it succeeded.
    template <typename T>
    bool run(const foundation::TaskEither<RepositoryErrorPtr, T> &task)
    {
        const bool succeeded = testsupport::await(task.run()).isRight();
        testsupport::drainEvents();
        return succeeded;
    }

    // What was played and vibrated since the last call, as "sound" and durations in ms.
    QStringList takeFeedback()
    {
        QStringList out = platform.audioPlayer->played;
        for (const VibrationRequest &r : platform.vibration->requests)
            out << QString::number(r.duration) + "ms" + (r.pattern.isEmpty() ? QString() : " pattern");
        platform.audioPlayer->played.clear();
        platform.vibration->requests.clear();
        // The next sound is not swallowed by the 500 ms throttle.
        throttleClock->advanceMilliseconds(1000);
        return out;
    }

    platformfakes::FakePlatform platform;
    std::shared_ptr<foundation::FakeClock> throttleClock = std::make_shared<foundation::FakeClock>(foundation::DateTime::fromUtcParts(2026, 1, 1));
    std::shared_ptr<ItemFacade> facade;
};

TEST_F(ItemFacadeTest, ConfirmsEachSuccessWithItsSoundAndVibration)
{
    const QString confirm = "audio/confirm.wav", congrats = "audio/congrats.wav";
    const Item apple = testsupport::firstValue(repository->watchItem("a")).value();

    EXPECT_TRUE(run(facade->createItem(testsupport::item("n", "New", 1, "NEW1"))));
    EXPECT_EQ(takeFeedback(), (QStringList{confirm, "120ms"}));

    const Item renamed = apple.copyWith({.name = QString("Green apple")});
    EXPECT_TRUE(run(facade->updateItem(renamed, apple)));
    EXPECT_EQ(takeFeedback(), QStringList()) << "an update without flags succeeds silently";
    EXPECT_TRUE(run(facade->updateItem(apple, renamed, true, true)));
    EXPECT_EQ(takeFeedback(), (QStringList{congrats, "120ms"}));
    EXPECT_TRUE(run(facade->updateItem(renamed, apple, false, true)));
    EXPECT_EQ(takeFeedback(), QStringList{"120ms"});

    EXPECT_TRUE(run(facade->setTags("a", {"red"})));
    EXPECT_EQ(takeFeedback(), (QStringList{congrats, "120ms"}));

    EXPECT_TRUE(run(facade->deleteItem(renamed)));
    EXPECT_EQ(takeFeedback(), (QStringList{confirm, "120ms"}));

    facade->playErrorFeedback();
    testsupport::drainEvents();
    EXPECT_EQ(takeFeedback(), (QStringList{"audio/invalid.mp3", "300ms pattern"}));
}

// Synced mode without its organisation stored: the store refuses every write.
using ItemFacadeRefusedTest = testsupport::SyncedWithoutOrganization<ItemFacadeTest>;

TEST_F(ItemFacadeRefusedTest, AFailurePassesOnAndPlaysNothing)
{
    const Item item = testsupport::item("n", "New", 1, "NEW1");
    EXPECT_FALSE(run(facade->createItem(item)));
    EXPECT_FALSE(run(facade->updateItem(item.copyWith({.count = 2}), item, true, true)));
    EXPECT_FALSE(run(facade->setTags("n", {"red"})));
    EXPECT_EQ(takeFeedback(), QStringList());
}

} // namespace
