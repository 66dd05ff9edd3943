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

inline const foundation::Provider<std::shared_ptr<const WatchItems>> watchItemsProvider(
    "watchItemsProvider",
    [](foundation::Ref &ref) { return std::make_shared<const WatchItems>(ref.watch(itemsRepositoryProvider), newUseCaseLogger(ref)); },
    {.dependencies = {itemsRepositoryProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const CreateItem>> createItemProvider(
    "createItemProvider", [](foundation::Ref &ref) {
        const LocalSettingsRepositoryPtr settings = ref.watch(localSettingsRepositoryProvider);
        return std::make_shared<const CreateItem>(ref.watch(itemsRepositoryProvider), ref.watch(changelogTrackerProvider), newUseCaseLogger(ref),
                                                  [settings] { return settings->getCurrentUserId(); });
    },
    {.dependencies = {itemsRepositoryProvider, changelogTrackerProvider, loggingServiceProvider, localSettingsRepositoryProvider}});

inline const foundation::Provider<std::shared_ptr<const CreateItemsFromCreationState>> createItemsFromCreationStateProvider(
    "createItemsFromCreationStateProvider", [](foundation::Ref &ref) {
        // The form validates on the screens' clock; the items are made on the same one.
        return std::make_shared<const CreateItemsFromCreationState>(ref.watch(itemsLabelsRepositoryProvider), ref.watch(changelogTrackerProvider),
                                                                    ref.watch(clockProvider));
    },
    {.dependencies = {itemsLabelsRepositoryProvider, changelogTrackerProvider, clockProvider}});

inline const foundation::Provider<std::shared_ptr<const UpdateItem>> updateItemProvider(
    "updateItemProvider", [](foundation::Ref &ref) {
        return std::make_shared<const UpdateItem>(ref.watch(itemsRepositoryProvider), ref.watch(changelogTrackerProvider), newUseCaseLogger(ref));
    },
    {.dependencies = {itemsRepositoryProvider, changelogTrackerProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const DeleteItem>> deleteItemProvider(
    "deleteItemProvider", [](foundation::Ref &ref) {
        return std::make_shared<const DeleteItem>(ref.watch(itemsRepositoryProvider), ref.watch(itemsLabelsRepositoryProvider),
                                                  ref.watch(changelogTrackerProvider), newUseCaseLogger(ref));
    },
    {.dependencies = {itemsRepositoryProvider, itemsLabelsRepositoryProvider, changelogTrackerProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const BulkUpdateItems>> bulkUpdateItemsProvider(
    "bulkUpdateItemsProvider", [](foundation::Ref &ref) {
        return std::make_shared<const BulkUpdateItems>(ref.watch(itemsRepositoryProvider), ref.watch(changelogTrackerProvider),
                                                       newUseCaseLogger(ref));
    },
    {.dependencies = {itemsRepositoryProvider, changelogTrackerProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const BulkDeleteItems>> bulkDeleteItemsProvider(
    "bulkDeleteItemsProvider", [](foundation::Ref &ref) {
        return std::make_shared<const BulkDeleteItems>(ref.watch(itemsRepositoryProvider), ref.watch(changelogTrackerProvider),
                                                       newUseCaseLogger(ref));
    },
    {.dependencies = {itemsRepositoryProvider, changelogTrackerProvider, loggingServiceProvider}});

// The items of one filter; equal filters share one member.
using WatchItemsCallFamily = foundation::StreamFamilyProvider<QList<Item>, std::optional<ItemsFilter>>;
inline const WatchItemsCallFamily watchItemsCallProvider(
    "watchItemsCallProvider",
    [](foundation::Ref &ref, const std::optional<ItemsFilter> &filter) { return ref.watch(watchItemsProvider)->call(filter); },
    {.dependencies = {watchItemsProvider}});

} // namespace tovrik
