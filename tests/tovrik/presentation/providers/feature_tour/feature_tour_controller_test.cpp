/*
 * Drives the feature tour controller through a provider container built over stored settings, and
 * checks the state it publishes and the flags it writes back. A test calls start() first, because
 * tour() and state() both go through the container made there. Stored results reach the state
 * through the event loop, so the tests that finish or skip the tour, or store a setting, process
 * events before they look at the state again.
 */
#include "tovrik/presentation/providers/feature_tour_providers.h"

#include "tovrik/infrastructure/local_storage/local_settings_repository.h"
#include "tovrik/presentation/stored_settings.h"

#include <gtest/gtest.h>

using namespace tovrik;

namespace {

class FeatureTourControllerTest : public ::testing::Test {
protected:
    void start(const LocalSettings &stored = {})
    {
        settings = std::make_unique<testsupport::StoredSettings>(stored);
        container = std::make_unique<foundation::ProviderContainer>(settings->overrides());
        // Kept watched, as the views that show the tour keep it.
        subscription = container->listen(featureTourControllerProvider, [](const FeatureTourState &) {});
    }
    FeatureTourController &tour() { return container->notifier(featureTourControllerProvider); }
    FeatureTourState state() { return container->read(featureTourControllerProvider); }

    // The order matters at destruction: members go in reverse, so the subscription ends before its
    // container, and the container before the settings it was built on.
    std::unique_ptr<testsupport::StoredSettings> settings;
    std::unique_ptr<foundation::ProviderContainer> container;
    foundation::ProviderSubscription subscription;
};

TEST_F(FeatureTourControllerTest, StartsFromTheStoredFlagsAndRunsOnTheDemoData)
{
    start(LocalSettings{.hasCompletedFeatureTour = true});
    EXPECT_EQ(state(), (FeatureTourState{.hasCompletedTour = true}));

    // Starting needs no trip through the event loop: the future is finished on return and the
    // state has already moved to the first step. The earlier completion stays set while the demo
    // runs.
    const QFuture<void> started = tour().startTour();
    EXPECT_TRUE(started.isFinished());
    EXPECT_EQ(state(), (FeatureTourState{.currentStep = FeatureTourStep::quickCreate,
                                         .isInDemoMode = true,
                                         .hasCompletedTour = true,
                                         .demoOrganizationId = QStringLiteral("demo-tour-organization-id")}));
}

TEST_F(FeatureTourControllerTest, AdvancingOutsideTheTourChangesNothing)
{
    start();
    tour().advanceStep();
    EXPECT_EQ(state(), FeatureTourState{});
}

TEST_F(FeatureTourControllerTest, AdvancingPastTheLastStepStoresTheTourAsCompleted)
{
    start();
    tour().startTour();
    // Six advances lead from quickCreate to documentation, the last step, with the demo still on.
    // The seventh, below, ends the tour.
    for (int step = 0; step < 6; ++step)
        tour().advanceStep();
    EXPECT_EQ(state().currentStep, FeatureTourStep::documentation);
    EXPECT_TRUE(state().isInDemoMode);

    tour().advanceStep();
    // The end of the demo arrives with later events, so the test waits for it before comparing the
    // stored flags.
    testsupport::processEventsUntil([this] { return !state().isInDemoMode; });
    EXPECT_TRUE(settings->current().hasCompletedFeatureTour);
    EXPECT_FALSE(settings->current().hasSkippedFeatureTour);
    EXPECT_FALSE(state().isInDemoMode);
    EXPECT_TRUE(state().hasCompletedTour);
}

TEST_F(FeatureTourControllerTest, SkippingStoresTheSkipAndLeavesCompletionAsStored)
{
    start();
    tour().startTour();
    tour().advanceStep();
    testsupport::await(tour().skipTour());
    EXPECT_TRUE(settings->current().hasSkippedFeatureTour);
    EXPECT_FALSE(settings->current().hasCompletedFeatureTour);
    testsupport::drainEvents();
    EXPECT_FALSE(state().isInDemoMode);
    EXPECT_TRUE(state().wasSkipped);
    EXPECT_FALSE(state().hasCompletedTour);
}

TEST_F(FeatureTourControllerTest, AnyStoredSettingEndsTheDemoMode)
{
    start();
    tour().startTour();
    // The theme has nothing to do with the tour, yet the write brings the state back to what the
    // stored flags give, here the default, as neither flag was set.
    testsupport::await(container->read(localSettingsRepositoryProvider)->setThemeMode(AppThemeMode::dark));
    testsupport::drainEvents();
    EXPECT_EQ(state(), FeatureTourState{});
}

TEST_F(FeatureTourControllerTest, DemoModeWatchersHearOnlyItsChanges)
{
    start();
    QList<bool> heard;
    const auto demo = container->listen(isInDemoModeProvider, [&heard](const bool &on) { heard.append(on); });
    tour().startTour();
    tour().advanceStep();
    tour().advanceStep();
    testsupport::drainEvents();
    // The two advances change the step but not the demo flag, so the list holds a single entry.
    // The value at the time of listening is not reported either, or a false would come first.
    EXPECT_EQ(heard, QList<bool>{true});
    testsupport::await(tour().skipTour());
    testsupport::drainEvents();
    EXPECT_EQ(heard, (QList<bool>{true, false}));
}

} // namespace
