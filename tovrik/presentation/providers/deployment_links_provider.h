#pragma once

#include "tovrik/core/deployment_links.h"
#include "tovrik/infrastructure/backend/backend_providers.h"

#include "foundation/providers/providers.h"

namespace tovrik {

// The deployment's addresses from the environment file start-up loaded.
extern const foundation::Provider<DeploymentLinks> deploymentLinksProvider;

} // namespace tovrik
