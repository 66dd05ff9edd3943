#pragma once

#include "tovrik/domain/filters/filter_presets.h"
#include "tovrik/presentation/dialogs/sheets/models/date_preset_item.h"

#include <QList>

namespace tovrik {

// The preset rows of each date field of the items filter, in the order the date range sheet
// shows them; the custom row ("Custom") comes last. The labels follow the tree's language.
QList<DatePresetItem<ExpirationFilterPreset>> buildExpirationPresets();
QList<DatePresetItem<VerificationFilterPreset>> buildVerificationPresets();
QList<DatePresetItem<LastModifiedFilterPreset>> buildLastModifiedPresets();
QList<DatePresetItem<CreatedFilterPreset>> buildCreatedPresets();
QList<DatePresetItem<LastPrintedFilterPreset>> buildLastPrintedPresets();

} // namespace tovrik
