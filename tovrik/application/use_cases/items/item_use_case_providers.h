#pragma once

#include "tovrik/application/services/changelog_tracker.h"
#include "tovrik/application/use_cases/items/bulk_delete_items.h"
#include "tovrik/application/use_cases/items/bulk_update_items.h"
#include "tovrik/application/use_cases/items/create_item.h"
#include "tovrik/application/use_cases/items/create_items_from_creation_state.h"
#include "tovrik/application/use_cases/items/delete_item.h"
#include "tovrik/application/use_cases/items/update_item.h"
#include "tovrik/application/use_cases/items/watch_items.h"
#include "tovrik/application/use_cases/use_case_logging.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"

#include "foundation/providers/providers.h"

namespace tovrik {

// The item use cases of the dependency container: each made when first watched, released when
// unwatched and rebuilt with the repositories it is made from.

extern const foundation::Provider<std::shared_ptr<const WatchItems>> watchItemsProvider;

extern const foundation::Provider<std::shared_ptr<const CreateItem>> createItemProvider;

extern const foundation::Provider<std::shared_ptr<const CreateItemsFromCreationState>> createItemsFromCreationStateProvider;

extern const foundation::Provider<std::shared_ptr<const UpdateItem>> updateItemProvider;

extern const foundation::Provider<std::shared_ptr<const DeleteItem>> deleteItemProvider;

extern const foundation::Provider<std::shared_ptr<const BulkUpdateItems>> bulkUpdateItemsProvider;

extern const foundation::Provider<std::shared_ptr<const BulkDeleteItems>> bulkDeleteItemsProvider;

// The items of one filter; equal filters share one member.
using WatchItemsCallFamily = foundation::StreamFamilyProvider<QList<Item>, std::optional<ItemsFilter>>;
extern const WatchItemsCallFamily watchItemsCallProvider;

} // namespace tovrik
