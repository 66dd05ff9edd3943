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

inline const foundation::Provider<std::shared_ptr<const WatchLabels>> watchLabelsProvider(
    "watchLabelsProvider", [](foundation::Ref &ref) { return std::make_shared<const WatchLabels>(ref.watch(labelsRepositoryProvider)); },
    {.dependencies = {labelsRepositoryProvider}});

inline const foundation::Provider<std::shared_ptr<const WatchLabel>> watchLabelProvider(
    "watchLabelProvider", [](foundation::Ref &ref) { return std::make_shared<const WatchLabel>(ref.watch(labelsRepositoryProvider)); },
    {.dependencies = {labelsRepositoryProvider}});

inline const foundation::Provider<std::shared_ptr<const CreateLabel>> createLabelProvider(
    "createLabelProvider", [](foundation::Ref &ref) {
        return std::make_shared<const CreateLabel>(ref.watch(labelsRepositoryProvider), ref.watch(changelogTrackerProvider),
                                                   newUseCaseLogger(ref));
    },
    {.dependencies = {labelsRepositoryProvider, changelogTrackerProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const UpdateLabel>> updateLabelProvider(
    "updateLabelProvider", [](foundation::Ref &ref) {
        return std::make_shared<const UpdateLabel>(ref.watch(labelsRepositoryProvider), ref.watch(changelogTrackerProvider),
                                                   newUseCaseLogger(ref));
    },
    {.dependencies = {labelsRepositoryProvider, changelogTrackerProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const DeleteLabel>> deleteLabelProvider(
    "deleteLabelProvider", [](foundation::Ref &ref) {
        return std::make_shared<const DeleteLabel>(ref.watch(labelsRepositoryProvider), ref.watch(changelogTrackerProvider),
                                                   newUseCaseLogger(ref));
    },
    {.dependencies = {labelsRepositoryProvider, changelogTrackerProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const ValidateLabelHierarchy>> validateLabelHierarchyProvider(
    "validateLabelHierarchyProvider", [](foundation::Ref &ref) {
        return std::make_shared<const ValidateLabelHierarchy>(ref.watch(labelHierarchyRepositoryProvider), newUseCaseLogger(ref));
    },
    {.dependencies = {labelHierarchyRepositoryProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const WatchItemsWithLabels>> watchItemsWithLabelsProvider(
    "watchItemsWithLabelsProvider", [](foundation::Ref &ref) {
        return std::make_shared<const WatchItemsWithLabels>(ref.watch(itemsLabelsRepositoryProvider), newUseCaseLogger(ref));
    },
    {.dependencies = {itemsLabelsRepositoryProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const WatchItemWithLabels>> watchItemWithLabelsProvider(
    "watchItemWithLabelsProvider",
    [](foundation::Ref &ref) { return std::make_shared<const WatchItemWithLabels>(ref.watch(itemsLabelsRepositoryProvider)); },
    {.dependencies = {itemsLabelsRepositoryProvider}});

inline const foundation::Provider<std::shared_ptr<const SetItemTags>> setItemTagsProvider(
    "setItemTagsProvider", [](foundation::Ref &ref) {
        return std::make_shared<const SetItemTags>(ref.watch(itemsLabelsRepositoryProvider), ref.watch(changelogTrackerProvider));
    },
    {.dependencies = {itemsLabelsRepositoryProvider, changelogTrackerProvider}});

inline const foundation::Provider<std::shared_ptr<const BulkSetItemTags>> bulkSetItemTagsProvider(
    "bulkSetItemTagsProvider", [](foundation::Ref &ref) {
        return std::make_shared<const BulkSetItemTags>(ref.watch(itemsLabelsRepositoryProvider), ref.watch(changelogTrackerProvider),
                                                       newUseCaseLogger(ref));
    },
    {.dependencies = {itemsLabelsRepositoryProvider, changelogTrackerProvider, loggingServiceProvider}});

// One stream per key; equal keys (equal filters) share one member.

inline const foundation::StreamFamilyProvider<QList<Label>, std::optional<LabelsFilter>> watchLabelsCallProvider(
    "watchLabelsCallProvider",
    [](foundation::Ref &ref, const std::optional<LabelsFilter> &filter) { return ref.watch(watchLabelsProvider)->call(filter); },
    {.dependencies = {watchLabelsProvider}});

inline const foundation::StreamFamilyProvider<std::optional<Label>, QString> watchLabelCallProvider(
    "watchLabelCallProvider", [](foundation::Ref &ref, const QString &id) { return ref.watch(watchLabelProvider)->call(id); },
    {.dependencies = {watchLabelProvider}});

inline const foundation::StreamFamilyProvider<QList<ItemWithLabels>, std::optional<ItemsFilter>> watchItemsWithLabelsCallProvider(
    "watchItemsWithLabelsCallProvider",
    [](foundation::Ref &ref, const std::optional<ItemsFilter> &filter) { return ref.watch(watchItemsWithLabelsProvider)->call(filter); },
    {.dependencies = {watchItemsWithLabelsProvider}});

inline const foundation::StreamFamilyProvider<std::optional<ItemWithLabels>, QString> watchItemWithLabelsCallProvider(
    "watchItemWithLabelsCallProvider",
    [](foundation::Ref &ref, const QString &id) { return ref.watch(watchItemWithLabelsProvider)->call(id); },
    {.dependencies = {watchItemWithLabelsProvider}});

} // namespace tovrik
