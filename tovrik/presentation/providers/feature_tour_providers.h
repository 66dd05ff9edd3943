#pragma once

#include "foundation/providers/providers.h"
#include "tovrik/application/services/local_settings_n.h"
#include "tovrik/domain/states/feature_tour_state.h"

#include <QFuture>
#include <QObject>

namespace tovrik {

// The state of the feature tour. It is derived anew from the local settings record whenever that
// record changes (not started, demo mode off, the two stored flags), so storing any setting while
// the tour runs ends its demo mode.
class FeatureTourController : public foundation::Notifier<FeatureTourState> {
public:
    // The organisation id every item and label of the tour's demo data carries.
    static inline const QString demoOrganizationId = QStringLiteral("demo-tour-organization-id");

    FeatureTourState build(foundation::Ref &ref) override;

    // Starts the tour on the demo data at its first step; completes at once.
    QFuture<void> startTour();
    // Moves on one step while the tour runs; reaching the last step completes the tour.
    void advanceStep();
    // Ends the tour as skipped; completes when that is stored.
    QFuture<void> skipTour();

private:
    // Stores the flag of how the tour ended, then marks the tour completed.
    QFuture<void> complete(bool skipped);

    QObject m_context;
};

// Kept while unwatched: a tour started on one screen (the onboarding) runs on the next.
inline const foundation::NotifierProvider<FeatureTourController> featureTourControllerProvider(
    "featureTourControllerProvider", {.keepAlive = true, .dependencies = {localSettingsNProvider}});

// Whether the tour runs on its demo data; dependants hear only when this changes.
inline const foundation::Provider<bool> isInDemoModeProvider(
    "isInDemoModeProvider",
    [](foundation::Ref &ref) {
        return ref.watch(featureTourControllerProvider.select([](const FeatureTourState &s) { return s.isInDemoMode; }));
    },
    {.dependencies = {featureTourControllerProvider}});

// The index (0 to 4) of the tour's highlight being shown.
class ShowcaseStepIndex : public foundation::Notifier<int> {
public:
    int build(foundation::Ref &) override { return 0; }
    void set(int index) { setState(index); }
};

// Kept while unwatched: the highlight host sets it between two highlights.
inline const foundation::NotifierProvider<ShowcaseStepIndex> showcaseStepIndexProvider("showcaseStepIndexProvider", {.keepAlive = true});

// How many highlights the items screen's tour has.
inline constexpr int showcaseStepCount = 5;

// The step counter of the highlight shown: "1 / 5" for the first.
inline const foundation::Provider<QString> showcaseStepDisplayProvider(
    "showcaseStepDisplayProvider",
    [](foundation::Ref &ref) { return QStringLiteral("%1 / %2").arg(ref.watch(showcaseStepIndexProvider) + 1).arg(showcaseStepCount); },
    {.dependencies = {showcaseStepIndexProvider}});

} // namespace tovrik
