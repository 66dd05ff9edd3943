#pragma once

#include "tovrik/infrastructure/database/app_database.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"

namespace tovrik {

using AppDatabasePtr = std::shared_ptr<AppDatabase>;

// The typed layer over the opened database; it opens (and migrates) with its first statement.
extern const foundation::Provider<AppDatabasePtr> appDatabaseProvider;

} // namespace tovrik
