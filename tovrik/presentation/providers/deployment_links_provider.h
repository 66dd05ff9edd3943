#pragma once

#include "tovrik/core/deployment_links.h"

#include "foundation/providers/provider.h"

namespace tovrik {

// The deployment's addresses from the environment file start-up loaded.
extern const foundation::Provider<DeploymentLinks> deploymentLinksProvider;

} // namespace tovrik
