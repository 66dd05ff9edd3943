/*
 * Runs the feature tour as a small state machine. startTour switches demo mode on at quickCreate,
 * advanceStep moves along the steps, and both the last step and skipTour end in complete. complete
 * writes one flag to the local settings that build watches, and sets the ended state after that
 * write.
 */
#include "tovrik/presentation/providers/feature_tour_providers.h"

#include "foundation/on_settled.h"
#include "tovrik/infrastructure/local_storage/local_settings.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository.h"

namespace tovrik {

FeatureTourState FeatureTourController::build(foundation::Ref &ref)
{
    const LocalSettings settings = ref.watch(localSettingsNProvider);
    return FeatureTourState{
        .currentStep = FeatureTourStep::notStarted,
        .isInDemoMode = false,
        .hasCompletedTour = settings.hasCompletedFeatureTour,
        .wasSkipped = settings.hasSkippedFeatureTour,
        .demoOrganizationId = std::nullopt,
    };
}

QFuture<void> FeatureTourController::startTour()
{
    // The two flags taken from the settings stay as they are, and neither is checked, so a tour
    // can start again after it was completed or skipped.
    setState(state().copyWith({.currentStep = FeatureTourStep::quickCreate,
                               .isInDemoMode = true,
                               .demoOrganizationId = std::optional<QString>(demoOrganizationId)}));
    return QtFuture::makeReadyFuture();
}

void FeatureTourController::advanceStep()
{
    const FeatureTourState current = state();
    // Demo mode stays on until complete has stored its flag. In that time the check for completed
    // keeps a further call from stepping past the last value and storing again.
    if (!current.isInDemoMode || current.currentStep == FeatureTourStep::completed)
        return;
    // Relies on the enumerators being numbered without gaps in tour order, with completed last.
    const auto next = static_cast<FeatureTourStep>(static_cast<int>(current.currentStep) + 1);
    setState(current.copyWith({.currentStep = next}));
    if (next == FeatureTourStep::completed)
        complete(false);
}

QFuture<void> FeatureTourController::skipTour()
{
    return complete(true);
}

QFuture<void> FeatureTourController::complete(bool skipped)
{
    const LocalSettingsRepositoryPtr repository = ref().read(localSettingsRepositoryProvider);
    QFuture<void> stored = repository->update([skipped](const LocalSettings &settings) {
        return skipped ? settings.copyWith({.hasSkippedFeatureTour = true})
                       : settings.copyWith({.hasCompletedFeatureTour = true});
    });
    // Continues on this thread, and not at all once the notifier has gone.
    return foundation::onSettled(stored, &m_context, [this, skipped] {
        setState(FeatureTourState{.currentStep = FeatureTourStep::completed,
                                  .isInDemoMode = false,
                                  .hasCompletedTour = !skipped,
                                  .wasSkipped = skipped,
                                  .demoOrganizationId = std::nullopt});
    });
}

} // namespace tovrik
