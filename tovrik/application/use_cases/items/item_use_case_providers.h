#pragma once

#include "tovrik/domain/entities/item.h"
#include "tovrik/domain/filters/items_filter.h"

#include "foundation/providers/family.h"

#include <QList>

#include <memory>
#include <optional>

namespace tovrik {

class BulkDeleteItems;
class BulkUpdateItems;
class CreateItem;
class CreateItemsFromCreationState;
class DeleteItem;
class UpdateItem;
class WatchItems;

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
