#pragma once

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

// Small enumerations of the scanning, statistics, tour and printer features.

// What the camera scanner does.
enum class ScanningMode { scan, verify };
template <>
struct EnumInfo<ScanningMode> {
    static constexpr const char *typeName = "ScanningMode";
    static constexpr std::array<const char *, 2> names{"scan", "verify"};
};

// How the items of a verification run are chosen.
enum class VerificationSelectionMode { filterBased, manualSelection };
template <>
struct EnumInfo<VerificationSelectionMode> {
    static constexpr const char *typeName = "VerificationSelectionMode";
    static constexpr std::array<const char *, 2> names{"filterBased", "manualSelection"};
};

// Whether statistics count items or pieces.
enum class CountMode { items, pieces };
template <>
struct EnumInfo<CountMode> {
    static constexpr const char *typeName = "CountMode";
    static constexpr std::array<const char *, 2> names{"items", "pieces"};
};

// Steps of the feature tour, in the order the tour advances.
enum class FeatureTourStep {
    notStarted,
    quickCreate,
    searchPower,
    statistics,
    organizationHistory,
    editItem,
    scanningHint,
    documentation,
    completed
};
template <>
struct EnumInfo<FeatureTourStep> {
    static constexpr const char *typeName = "FeatureTourStep";
    static constexpr std::array<const char *, 9> names{"notStarted",   "quickCreate",         "searchPower",
                                                       "statistics",   "organizationHistory", "editItem",
                                                       "scanningHint", "documentation",       "completed"};
};

// State of the automatic reconnection to the last label printer.
enum class AutoReconnectStatus { disabled, idle, scanning, connecting, connected, failed };
template <>
struct EnumInfo<AutoReconnectStatus> {
    static constexpr const char *typeName = "AutoReconnectStatus";
    static constexpr std::array<const char *, 6> names{"disabled",   "idle",      "scanning",
                                                       "connecting", "connected", "failed"};
};

// How item lists show the pieces of an item (stored by index).
enum class InstancesTypeViewMode { all, condensed };
template <>
struct EnumInfo<InstancesTypeViewMode> {
    static constexpr const char *typeName = "InstancesTypeViewMode";
    static constexpr std::array<const char *, 2> names{"all", "condensed"};
};

} // namespace tovrik
