#pragma once

#include "tovrik/infrastructure/database/powersync/init_power_sync.h"

#include "foundation/providers/providers.h"

#include <stdexcept>

namespace tovrik {

// The opened database of the process. Start-up overrides it with the value initPowerSync gave;
// reading it without that override fails.
extern const foundation::Provider<PowerSyncDatabasePtr> powerSyncInstanceProvider;

} // namespace tovrik
