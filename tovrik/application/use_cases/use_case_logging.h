#pragma once

#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"

#include "foundation/providers/provider.h"

namespace tovrik {

// A new use-case logger over the watched logging service, one for each use case a provider makes.
inline UseCaseLogger newUseCaseLogger(foundation::Ref &ref)
{
    return UseCaseLogger(ref.watch(loggingServiceProvider));
}

} // namespace tovrik
