#pragma once

#include "tovrik/application/use_cases/item_ids/generate_item_ids.h"
#include "tovrik/application/use_cases/item_ids/generate_unique_item_ids_from_name.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"

#include "foundation/providers/providers.h"

namespace tovrik {

extern const foundation::Provider<std::shared_ptr<const GenerateUniqueItemIdsFromName>> generateUniqueItemIdsFromNameProvider;

extern const foundation::Provider<std::shared_ptr<const GenerateItemIds>> generateItemIdsProvider;

} // namespace tovrik
