#pragma once

#include "foundation/providers/provider.h"

#include <memory>

namespace tovrik {

class AppDatabase;

using AppDatabasePtr = std::shared_ptr<AppDatabase>;

// The typed layer over the opened database; it opens (and migrates) with its first statement.
extern const foundation::Provider<AppDatabasePtr> appDatabaseProvider;

} // namespace tovrik
