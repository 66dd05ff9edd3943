#pragma once

#include "foundation/providers/provider.h"

#include <memory>

namespace tovrik {

class ItemFacade;

// Rebuilt whenever one of its use cases or feedback services is.
extern const foundation::Provider<std::shared_ptr<const ItemFacade>> itemFacadeProvider;

} // namespace tovrik
