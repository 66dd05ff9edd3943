#pragma once

#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik/domain/entities/label.h"
#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/domain/filters/labels_filter.h"
#include "tovrik/domain/value/record.h"

#include "foundation/providers/family.h"

#include <QFuture>
#include <QList>
#include <QStringList>
#include <functional>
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

// One reading of the ids of a filtered items list, in its order. Readings have no ==, so every
// reading reaches its watchers: a change of a row that keeps the order still refreshes the rows
// on screen.
struct ItemIdsReading {
    QStringList ids;
    // Tells readings apart (each new one has a new serial).
    quint64 serial = 0;
    // False for the first page read ahead of the whole list: `ids` is its start, and the length of
    // the whole list is not known yet.
    bool complete = true;
    // The rows of the first ids, read with them (the first page's leading screenful).
    QList<ItemWithLabels> rows{};
    // Set on the reading of a first page: starts the read of the whole list and the watch of its
    // changes. The list's view calls it once the page is painted, so that the longer read does
    // not compete with the painting; calls after the first do nothing.
    std::function<void()> readWholeList{};

    static ItemIdsReading of(QStringList ids, QList<ItemWithLabels> rows = {});
    static ItemIdsReading firstPage(QStringList ids, QList<ItemWithLabels> rows = {});
    // Rows of a list read ahead of the whole list.
    static constexpr int firstPageRows = 50;
    // Of those, the rows read with the ids: more than a tall window shows at once.
    static constexpr int firstScreenRows = 20;
};
// Reads the rows of some ids with their labels, in the order of the ids (ids without an item are
// left out).
using ItemRowsReader = std::function<QFuture<QList<ItemWithLabels>>(const QStringList &ids)>;

// The windowed items list: the ids of what watchItemsWithLabelsCallProvider(filter) delivers, and
// the reader of the rows of a window of them.
extern const foundation::StreamFamilyProvider<ItemIdsReading, std::optional<ItemsFilter>> watchItemIdsCallProvider;
extern const foundation::Provider<ItemRowsReader> itemRowsReaderProvider;

// Another organisation's windowed items list, whichever organisation is current (another
// organisation's history lists its items to choose from): the ids of what `filter` selects there,
// read as watchItemIdsCallProvider reads the current one's, and the reader of their rows (keyed by
// the organisation id).
struct OrganizationItemsQuery {
    QString organizationId;
    std::optional<ItemsFilter> filter{};

    static constexpr const char *typeName = "OrganizationItemsQuery";
    static constexpr std::array<const char *, 2> fieldNames{"organizationId", "filter"};
    auto fields() const { return std::tie(organizationId, filter); }
    friend bool operator==(const OrganizationItemsQuery &, const OrganizationItemsQuery &) = default;
    TOVRIK_RECORD(OrganizationItemsQuery)
};
extern const foundation::StreamFamilyProvider<ItemIdsReading, OrganizationItemsQuery> organizationItemIdsProvider;
extern const foundation::FamilyProvider<ItemRowsReader, QString> organizationItemRowsReaderProvider;

// The ids of a list, and a reader of rows from a fixed list (demo data, fakes).
ItemIdsReading itemIdsOf(const QList<ItemWithLabels> &items);
ItemRowsReader itemRowsReaderOver(QList<ItemWithLabels> items);

} // namespace tovrik
