#pragma once

#include "tovrik/domain/states/feature_enums.h"
#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/utils/icon_data.h"

namespace tovrik {

// The title, subtitle and icon of each scanning mode, as the mode page shows them.
struct ScanningModeX {
    static tovrik_ui::UiText title(ScanningMode mode);
    static tovrik_ui::UiText subtitle(ScanningMode mode);
    static tovrik_ui::IconData icon(ScanningMode mode);
};

// The same of each way to choose the items of a verification round.
struct VerificationSelectionModeX {
    static tovrik_ui::UiText title(VerificationSelectionMode mode);
    static tovrik_ui::UiText subtitle(VerificationSelectionMode mode);
    static tovrik_ui::IconData icon(VerificationSelectionMode mode);
};

} // namespace tovrik
