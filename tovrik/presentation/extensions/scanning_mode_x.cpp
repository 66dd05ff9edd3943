/*
 * Picks the translated title, the subtitle and the icon for a scanning mode and for a way of
 * choosing what to verify. Each function tests for one value and gives everything else the other
 * branch, so a value added to either enum would silently show the verify or manual selection
 * entry. The texts leave as UiText that reads Translations later, so nothing here depends on the
 * current language.
 */
#include "tovrik/presentation/extensions/scanning_mode_x.h"

#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"

namespace tovrik {

using tovrik_ui::IconData;
using tovrik_ui::UiText;

UiText ScanningModeX::title(ScanningMode mode)
{
    return mode == ScanningMode::scan ? localised(&Translations::scanItems) : localised(&Translations::verifyItems);
}

UiText ScanningModeX::subtitle(ScanningMode mode)
{
    return mode == ScanningMode::scan ? localised(&Translations::scanItemsDescription) : localised(&Translations::verifyItemsDescription);
}

IconData ScanningModeX::icon(ScanningMode mode)
{
    return mode == ScanningMode::scan ? screen_icons::scan : screen_icons::sealCheck;
}

// Tests for filterBased, while the ScanningModeX functions test for scan; the title, subtitle and
// icon must agree on the tested value.
UiText VerificationSelectionModeX::title(VerificationSelectionMode mode)
{
    return mode == VerificationSelectionMode::filterBased ? localised(&Translations::verificationModeFilterBased)
                                                          : localised(&Translations::verificationModeManualSelection);
}

UiText VerificationSelectionModeX::subtitle(VerificationSelectionMode mode)
{
    return mode == VerificationSelectionMode::filterBased ? localised(&Translations::verificationModeFilterBasedSubtitle)
                                                          : localised(&Translations::verificationModeManualSelectionSubtitle);
}

IconData VerificationSelectionModeX::icon(VerificationSelectionMode mode)
{
    return mode == VerificationSelectionMode::filterBased ? screen_icons::funnel : screen_icons::handPointing;
}

} // namespace tovrik
