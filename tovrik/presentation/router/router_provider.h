#pragma once

#include "tovrik/presentation/router/app_router.h"

#include "foundation/providers/providers.h"

namespace tovrik {

// The application's router with its two guards over the container it lives in, and the pages of
// every route. The root view watches it for the life of the container.
extern const foundation::Provider<AppRouterPtr> routerProvider;

} // namespace tovrik
