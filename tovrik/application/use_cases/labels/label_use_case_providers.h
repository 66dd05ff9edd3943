#pragma once

#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik/domain/entities/label.h"
#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/domain/filters/labels_filter.h"

#include "foundation/providers/family.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tovrik {

class BulkSetItemTags;
class CreateLabel;
class DeleteLabel;
class SetItemTags;
class UpdateLabel;
class ValidateLabelHierarchy;
class WatchItemWithLabels;
class WatchItemsWithLabels;
class WatchLabel;
class WatchLabels;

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
