/*
 * Tests the member edit facade and the state behind accepting an invite. The fixture wires the
 * facade to real use cases, with a scripted gateway at one end and fake sound and vibration at the
 * other; outcomeOf() runs a task and reports the feedback given up to the moment its result
 * arrives. The invite test drives a notifier inside a provider container and depends on a
 * subscription to keep the state alive between steps.
 */
#include "account_screens_fixture.h"

#include "tovrik/application/facades/haptics_facade.h"
#include "tovrik/application/use_cases/organizations/organization_api_use_cases.h"
#include "tovrik/infrastructure/logging/logging_service_impl.h"
#include "tovrik/infrastructure/repositories/audio_player_repository_impl.h"
#include "tovrik/infrastructure/repositories/haptics_repository_impl.h"
#include "tovrik/presentation/facades/member_edit_facade.h"
#include "tovrik/presentation/providers/accept_invite_state.h"

#include "foundation/fake_clock.h"

using namespace tovrik;
using accounttest::ScriptedAuthApi;

namespace {

// The facade over the real use cases and a scripted gateway; sounds and vibrations go to the
// platform fakes.
class MemberEditFacadeTest : public ::testing::Test {
protected:
    // The members with initializers, among them the platform, the clock and the gateway, exist
    // before this body runs. The logger does not, so it has to be made before the repositories
    // that take it.
    MemberEditFacadeTest()
    {
        foundation::LoggerSettings quiet;
        quiet.useConsoleLogs = false;
        logger = std::make_shared<foundation::Logger>(quiet);
        const UseCaseLogger log(std::make_shared<LoggingServiceImpl>(logger));
        platform.vibration->vibrator = true;
        auto audio = std::make_shared<const AudioFacade>(
            std::make_shared<const PlayAudio>(std::make_shared<AudioPlayerRepositoryImpl>(platform.audioPlayer, logger), log),
            std::make_shared<foundation::Throttler>(throttleClock));
        auto haptics = std::make_shared<const HapticsFacade>(
            std::make_shared<const Vibrate>(std::make_shared<HapticsRepositoryImpl>(platform.vibration, logger), log));
        facade = std::make_shared<const MemberEditFacade>(std::make_shared<const RemoveMemberUseCase>(api),
                                                          std::make_shared<const UpdateMemberRoleUseCase>(api), audio, haptics);
    }

    // The feedback given by the time the caller hears the outcome, as "sound" and durations in ms,
    // and whether the outcome was a success.
    std::pair<QStringList, bool> outcomeOf(const AuthTask<foundation::Unit> &task)
    {
        std::optional<std::pair<QStringList, bool>> heard;
        // The continuation runs through the application object's event loop, so it can't fire
        // until events are processed below.
        task.run().then(QCoreApplication::instance(), [&](const foundation::Either<AuthErrorPtr, foundation::Unit> &result) {
            // Copied inside the continuation: feedback that came after the caller heard the result
            // would be missing from the list and fail the test.
            QStringList given = platform.audioPlayer->played;
            for (const VibrationRequest &r : platform.vibration->requests)
                given << QString::number(r.duration) + "ms";
            heard = {given, result.isRight()};
        });
        testsupport::processEventsUntil([&] { return heard.has_value(); }, 2000);
        // Emptied so that the next call reports its own feedback alone.
        platform.audioPlayer->played.clear();
        platform.vibration->requests.clear();
        // The throttler reads this fake clock, which stands still unless moved; a second passes
        // here so that the next sound is not counted as following at once.
        throttleClock->advanceMilliseconds(1000);
        // A task that never answers gives "no outcome", which differs from the empty list of a
        // refusal, so a timeout can't pass for one.
        return heard.value_or(std::pair<QStringList, bool>{{"no outcome"}, false});
    }

    platformfakes::FakePlatform platform;
    std::shared_ptr<foundation::FakeClock> throttleClock = std::make_shared<foundation::FakeClock>(foundation::DateTime::fromUtcParts(2026, 1, 1));
    foundation::LoggerPtr logger;
    std::shared_ptr<ScriptedAuthApi> api = std::make_shared<ScriptedAuthApi>();
    std::shared_ptr<const MemberEditFacade> facade;
};

TEST_F(MemberEditFacadeTest, ASuccessConfirmsBeforeTheCallerHearsItARefusalGivesNothing)
{
    const QStringList confirmed{"audio/confirm.wav", "120ms"};
    EXPECT_EQ(outcomeOf(facade->removeMember("m-2", "org-1")), std::make_pair(confirmed, true));
    EXPECT_EQ(outcomeOf(facade->updateRole("m-3", "org-1", MemberRole::admin)), std::make_pair(confirmed, true));
    // Checked before the failures are scripted, so the list holds the two successful calls, in
    // order and with their arguments.
    EXPECT_EQ(api->requests(), (QStringList{"removeMember(m-2,org-1)", "updateMemberRole(m-3,org-1,admin)"}));

    // Failures are keyed by the method name alone, without the arguments that the request list
    // shows.
    api->failures.insert("removeMember", std::make_shared<const MemberDeletePermissionError>());
    api->failures.insert("updateMemberRole", std::make_shared<const MemberUpdatePermissionError>());
    EXPECT_EQ(outcomeOf(facade->removeMember("m-2", "org-1")), std::make_pair(QStringList(), false));
    EXPECT_EQ(outcomeOf(facade->updateRole("m-3", "org-1", MemberRole::member)), std::make_pair(QStringList(), false));
}

TEST(AcceptInviteStateTest, EachOperationChangesOneFieldAndTheTextFormHidesTheCode)
{
    foundation::ProviderContainer container;
    // The listener does nothing with the state; being subscribed is what keeps it from being
    // dropped between the steps.
    auto subscription = container.listen(acceptInviteProvider, [](const AcceptInviteState &) {});
    AcceptInviteNotifier &notifier = container.notifier(acceptInviteProvider);
    // The blanks around the code are deliberate: the state is expected to hold them untrimmed.
    notifier.updateCode(QStringLiteral(" INV-7781 "));
    notifier.setLoading(true);
    notifier.setError(QStringLiteral("Not found: The invitation does not exist"));
    EXPECT_EQ(container.read(acceptInviteProvider),
              (AcceptInviteState{" INV-7781 ", true, QStringLiteral("Not found: The invitation does not exist")}));
    // An empty optional clears the message, and the text form then prints it as null.
    notifier.setError(std::nullopt);
    notifier.setLoading(false);
    // A code that is set prints as ***, an empty one as nothing, so the text still tells whether
    // there is a code.
    EXPECT_EQ(container.read(acceptInviteProvider).toString(), QStringLiteral("AcceptInviteState(code: ***, isLoading: false, error: null)"));
    EXPECT_EQ(AcceptInviteState{}.toString(), QStringLiteral("AcceptInviteState(code: , isLoading: false, error: null)"));

    // Unwatched, the state goes: the next opening starts empty.
    subscription.close();
    // The state is dropped through the event loop, not inside close(), so pending events have to
    // run before the read that expects a fresh one.
    testsupport::drainEvents();
    EXPECT_EQ(container.read(acceptInviteProvider), AcceptInviteState{});
}

} // namespace
