#pragma once

#include "tovrik/domain/states/feature_tour_state.h"

#include "foundation/providers/notifier_provider.h"
#include "foundation/providers/provider.h"

#include <QFuture>
#include <QObject>
#include <QString>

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
extern const foundation::NotifierProvider<FeatureTourController> featureTourControllerProvider;

// Whether the tour runs on its demo data; dependants hear only when this changes.
extern const foundation::Provider<bool> isInDemoModeProvider;

// The index (0 to 4) of the tour's highlight being shown.
class ShowcaseStepIndex : public foundation::Notifier<int> {
public:
    int build(foundation::Ref &) override { return 0; }
    void set(int index) { setState(index); }
};

// Kept while unwatched: the highlight host sets it between two highlights.
extern const foundation::NotifierProvider<ShowcaseStepIndex> showcaseStepIndexProvider;

// How many highlights the items screen's tour has.
inline constexpr int showcaseStepCount = 5;

// The step counter of the highlight shown: "1 / 5" for the first.
extern const foundation::Provider<QString> showcaseStepDisplayProvider;

} // namespace tovrik
