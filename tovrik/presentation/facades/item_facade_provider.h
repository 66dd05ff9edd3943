#pragma once

#include "foundation/providers/providers.h"
#include "tovrik/application/facades/feedback_providers.h"
#include "tovrik/application/use_cases/items/item_use_case_providers.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/presentation/facades/item_facade.h"

namespace tovrik {

// Rebuilt whenever one of its use cases or feedback services is.
extern const foundation::Provider<std::shared_ptr<const ItemFacade>> itemFacadeProvider;

} // namespace tovrik
