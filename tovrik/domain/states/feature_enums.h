#pragma once

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

// Small enumerations of the scanning, statistics, tour and printer features.

// What the camera scanner does.
ORDOVA_ENUM(ScanningMode, scan, verify);

// How the items of a verification run are chosen.
ORDOVA_ENUM(VerificationSelectionMode, filterBased, manualSelection);

// Whether statistics count items or pieces.
ORDOVA_ENUM(CountMode, items, pieces);

// Steps of the feature tour, in the order the tour advances.
ORDOVA_ENUM(FeatureTourStep, notStarted, quickCreate, searchPower, statistics, organizationHistory, editItem,
    scanningHint, documentation, completed);

// State of the automatic reconnection to the last label printer.
ORDOVA_ENUM(AutoReconnectStatus, disabled, idle, scanning, connecting, connected, failed);

// How item lists show the pieces of an item (stored by index).
ORDOVA_ENUM(InstancesTypeViewMode, all, condensed);

} // namespace tovrik
