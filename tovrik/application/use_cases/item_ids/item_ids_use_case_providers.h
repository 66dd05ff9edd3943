#pragma once

#include "tovrik/application/use_cases/item_ids/generate_item_ids.h"
#include "tovrik/application/use_cases/item_ids/generate_unique_item_ids_from_name.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"

#include "foundation/providers/providers.h"

namespace tovrik {

inline const foundation::Provider<std::shared_ptr<const GenerateUniqueItemIdsFromName>> generateUniqueItemIdsFromNameProvider(
    "generateUniqueItemIdsFromNameProvider", [](foundation::Ref &ref) {
        return std::make_shared<const GenerateUniqueItemIdsFromName>(ref.watch(itemIdGenerationRepositoryProvider),
                                                                     ref.watch(loggingServiceProvider));
    });

inline const foundation::Provider<std::shared_ptr<const GenerateItemIds>> generateItemIdsProvider(
    "generateItemIdsProvider", [](foundation::Ref &ref) {
        return std::make_shared<const GenerateItemIds>(ref.watch(itemIdGenerationRepositoryProvider), ref.watch(loggingServiceProvider));
    });

} // namespace tovrik
