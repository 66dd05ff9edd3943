#pragma once

#include "tovrik/application/services/changelog_tracker.h"
#include "tovrik/application/use_cases/labels/bulk_set_item_tags.h"
#include "tovrik/application/use_cases/labels/create_label.h"
#include "tovrik/application/use_cases/labels/delete_label.h"
#include "tovrik/application/use_cases/labels/set_item_tags.h"
#include "tovrik/application/use_cases/labels/update_label.h"
#include "tovrik/application/use_cases/labels/validate_label_hierarchy.h"
#include "tovrik/application/use_cases/labels/watch_item_with_labels.h"
#include "tovrik/application/use_cases/labels/watch_items_with_labels.h"
#include "tovrik/application/use_cases/labels/watch_label.h"
#include "tovrik/application/use_cases/labels/watch_labels.h"
#include "tovrik/application/use_cases/use_case_logging.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"

#include "foundation/providers/providers.h"

namespace tovrik {

// The label and tag use cases of the dependency container: each made when first watched, released
// when unwatched and rebuilt with the repositories it is made from. Every use case with a logger
// gets a new one.

extern const foundation::Provider<std::shared_ptr<const WatchLabels>> watchLabelsProvider;

extern const foundation::Provider<std::shared_ptr<const WatchLabel>> watchLabelProvider;

extern const foundation::Provider<std::shared_ptr<const CreateLabel>> createLabelProvider;

extern const foundation::Provider<std::shared_ptr<const UpdateLabel>> updateLabelProvider;

extern const foundation::Provider<std::shared_ptr<const DeleteLabel>> deleteLabelProvider;

extern const foundation::Provider<std::shared_ptr<const ValidateLabelHierarchy>> validateLabelHierarchyProvider;

extern const foundation::Provider<std::shared_ptr<const WatchItemsWithLabels>> watchItemsWithLabelsProvider;

extern const foundation::Provider<std::shared_ptr<const WatchItemWithLabels>> watchItemWithLabelsProvider;

extern const foundation::Provider<std::shared_ptr<const SetItemTags>> setItemTagsProvider;

extern const foundation::Provider<std::shared_ptr<const BulkSetItemTags>> bulkSetItemTagsProvider;

// One stream per key; equal keys (equal filters) share one member.

extern const foundation::StreamFamilyProvider<QList<Label>, std::optional<LabelsFilter>> watchLabelsCallProvider;

extern const foundation::StreamFamilyProvider<std::optional<Label>, QString> watchLabelCallProvider;

extern const foundation::StreamFamilyProvider<QList<ItemWithLabels>, std::optional<ItemsFilter>> watchItemsWithLabelsCallProvider;

extern const foundation::StreamFamilyProvider<std::optional<ItemWithLabels>, QString> watchItemWithLabelsCallProvider;

} // namespace tovrik
