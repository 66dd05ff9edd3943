#pragma once

#include "foundation/providers/provider.h"

#include <memory>

namespace tovrik {

class LabelEditFacade;

// Made on demand, released when nothing watches it.
extern const foundation::Provider<std::shared_ptr<const LabelEditFacade>> labelEditFacadeProvider;

} // namespace tovrik
