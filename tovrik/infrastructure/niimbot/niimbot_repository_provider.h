#pragma once

#include "tovrik/core/unimplemented_error.h"
#include "tovrik/domain/repositories/niimbot_repository.h"

#include "foundation/providers/providers.h"

namespace tovrik {

// The one label-printer repository, kept for the life of the container once created.
inline const foundation::Provider<NiimbotRepositoryPtr> niimbotRepositoryProvider(
    "niimbotRepositoryProvider", [](foundation::Ref &) -> NiimbotRepositoryPtr { throw UnimplementedError(); }, {.keepAlive = true});

} // namespace tovrik
