#pragma once

#include "tovrik/core/deployment_links.h"
#include "tovrik/infrastructure/backend/backend_providers.h"

#include "foundation/providers/providers.h"

namespace tovrik {

// The deployment's addresses from the environment file start-up loaded.
inline const foundation::Provider<DeploymentLinks> deploymentLinksProvider(
    "deploymentLinksProvider", [](foundation::Ref &ref) { return DeploymentLinks(ref.watch(envFileProvider)); },
    {.dependencies = {envFileProvider}});

} // namespace tovrik
