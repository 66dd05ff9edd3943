#pragma once

#include "foundation/providers/provider.h"

#include <memory>

namespace tovrik {

class AppRouter;

// The application's router with its two guards over the container it lives in, and the pages of
// every route. The root view watches it for the life of the container.
extern const foundation::Provider<std::shared_ptr<AppRouter>> routerProvider;

} // namespace tovrik
