#pragma once

#include "foundation/providers/provider.h"

#include <memory>

namespace replivo {
class PowerSyncDatabase;
} // namespace replivo

namespace tovrik {

// The opened database of the process. Start-up overrides it with the value initPowerSync gave;
// reading it without that override fails.
extern const foundation::Provider<std::shared_ptr<replivo::PowerSyncDatabase>> powerSyncInstanceProvider;

} // namespace tovrik
