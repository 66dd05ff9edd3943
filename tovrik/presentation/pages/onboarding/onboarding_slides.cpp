/*
 * Supplies the onboarding's content: the texts and picture paths in page order, and the accent
 * colour taken from the scheme's primary colour.
 */
#include "tovrik/presentation/pages/onboarding/onboarding_slides.h"

#include "tovrik/presentation/localised.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

namespace tovrik {

QColor OnboardingSlides::accent(const tovrik_ui::CustomColorScheme &scheme)
{
    return scheme.primary;
}

QList<OnboardingSlide> OnboardingSlides::all()
{
    // The list order is the page order. Texts are given as Translations members rather than
    // finished strings, and the pictures as Qt resource paths, which TintedSvgPicture's
    // constructor makes available.
    return {
        {localised(&Translations::onboardingTrackTitle), localised(&Translations::onboardingTrackBody),
         QStringLiteral(":/illustrations/onboarding_track.svg")},
        {localised(&Translations::onboardingSyncTitle), localised(&Translations::onboardingSyncBody),
         QStringLiteral(":/illustrations/onboarding_sync.svg")},
        {localised(&Translations::onboardingShareTitle), localised(&Translations::onboardingShareBody),
         QStringLiteral(":/illustrations/onboarding_share.svg")},
        {localised(&Translations::onboardingStartTitle), localised(&Translations::onboardingStartBody),
         QStringLiteral(":/illustrations/onboarding_start.svg")},
    };
}

} // namespace tovrik
