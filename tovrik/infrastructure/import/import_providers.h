#pragma once

#include "foundation/providers/provider.h"

#include <memory>

namespace tovrik {

class ImportRepository;

// The import over the current organisation, rebuilt with the repositories it writes through and
// with the stored user it names in the change entries.
extern const foundation::Provider<std::shared_ptr<const ImportRepository>> importRepositoryImplProvider;

} // namespace tovrik
