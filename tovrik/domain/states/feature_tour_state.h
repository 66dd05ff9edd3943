/*
 * Holds the feature tour's progress as a value that is changed by copying. A caller fills in the
 * wanted members of Changes, and copyWith takes the others from the current record. The field list
 * serves the record macros and has to stay in step with the members.
 */
#pragma once

#include "tovrik/domain/states/feature_enums.h"
#include "tovrik/domain/value/given.h"
#include "tovrik/domain/value/record.h"

#include <QString>

#include <optional>

namespace tovrik {

// The progress of the feature tour, held in memory; the local settings keep only the two flags.
struct FeatureTourState {
    FeatureTourStep currentStep = FeatureTourStep::notStarted;
    bool isInDemoMode = false;
    bool hasCompletedTour = false;
    bool wasSkipped = false;
    std::optional<QString> demoOrganizationId{};  // set while the tour runs on the demo data

    // The demo id is an optional inside Given, so a change can set it to none, which differs from
    // leaving it out.
    struct Changes {
        Given<FeatureTourStep> currentStep{};
        Given<bool> isInDemoMode{};
        Given<bool> hasCompletedTour{};
        Given<bool> wasSkipped{};
        Given<std::optional<QString>> demoOrganizationId{};
    };
    FeatureTourState copyWith(const Changes &c) const
    {
        return FeatureTourState{
            .currentStep = c.currentStep.orKeep(currentStep),
            .isInDemoMode = c.isInDemoMode.orKeep(isInDemoMode),
            .hasCompletedTour = c.hasCompletedTour.orKeep(hasCompletedTour),
            .wasSkipped = c.wasSkipped.orKeep(wasSkipped),
            .demoOrganizationId = c.demoOrganizationId.orKeep(demoOrganizationId),
        };
    }

    static constexpr const char *typeName = "FeatureTourState";
    // Names and fields() must list the members in the same order; a new member belongs in both, in
    // Changes and in copyWith.
    static constexpr std::array<const char *, 5> fieldNames{
        "currentStep", "isInDemoMode", "hasCompletedTour", "wasSkipped", "demoOrganizationId"};
    // The tuple holds references into this record and must not outlive it.
    auto fields() const { return std::tie(currentStep, isInDemoMode, hasCompletedTour, wasSkipped, demoOrganizationId); }
    friend bool operator==(const FeatureTourState &, const FeatureTourState &) = default;
    TOVRIK_RECORD(FeatureTourState)
    TOVRIK_RECORD_JSON()
};

} // namespace tovrik
