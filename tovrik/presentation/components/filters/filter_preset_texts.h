#pragma once

#include "tovrik/domain/filters/filter_presets.h"

#include <QString>

namespace tovrik {

class Translations;

// The text of each preset value of the items filter (the same in the filter sheet's rows, the
// active-filter chips and the range sheets); empty for `none` and `custom`.
namespace FilterPresetTexts {
QString text(CountFilterPreset preset, const Translations &t);
QString text(ExpirationFilterPreset preset, const Translations &t);
QString text(VerificationFilterPreset preset, const Translations &t);
QString text(LastModifiedFilterPreset preset, const Translations &t);
QString text(CreatedFilterPreset preset, const Translations &t);
QString text(LastPrintedFilterPreset preset, const Translations &t);
} // namespace FilterPresetTexts

} // namespace tovrik
