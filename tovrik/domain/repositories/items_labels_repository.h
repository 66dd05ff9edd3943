#pragma once

#include "tovrik/domain/changelog/edit_history.h"
#include "tovrik/domain/entities/item.h"
#include "tovrik/domain/entities/item_label.h"
#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik/domain/entities/label.h"
#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/domain/statistics/item_facts.h"

#include "foundation/stream.h"
#include "foundation/task.h"
#include "foundation/unit.h"

#include <QFuture>
#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

namespace tovrik {

// The first ids of a list, read ahead of the whole list, with the rows (and their labels) of the
// leading ones, read in the same pass so that a screen can paint them at once.
struct ItemsFirstPage {
    QStringList ids;
    QList<ItemWithLabels> rows;
};

// The tag ids of items before and after a tag write, each list ordered by the labels' names.
struct ItemTagsChange {
    QMap<QString, QStringList> before;
    QStringList after;
};

// Items with their resolved labels and last modifier, and the item-to-tag links.
class ItemsLabelsRepository {
public:
    virtual ~ItemsLabelsRepository() = default;
    virtual foundation::Stream<QList<ItemWithLabels>>
    watchItemsWithLabels(const std::optional<ItemsFilter> &filter = std::nullopt) const = 0;
    virtual foundation::Stream<std::optional<ItemWithLabels>> watchItemWithLabels(const QString &id) const = 0;
    // The windowed reader beside the whole list: the ids of what watchItemsWithLabels(filter)
    // delivers, in its order, again on every change of the tables it reads; the rows of a window of
    // them are read with getItemsWithLabelsByIds. Implementations over a database read the ids
    // alone; this default derives them from the whole list.
    virtual foundation::Stream<QStringList> watchItemIds(const std::optional<ItemsFilter> &filter = std::nullopt) const
    {
        return watchItemsWithLabels(filter).map([](const QList<ItemWithLabels> &items) {
            QStringList ids;
            ids.reserve(items.size());
            for (const ItemWithLabels &item : items)
                ids.append(item.item.id);
            return ids;
        });
    }
    // The first `rows` ids of what watchItemIds(filter) delivers, read without the whole list, so
    // a screen can paint its first page before the whole list is read; nullopt where there is no
    // such read (this default, and searches).
    virtual QFuture<std::optional<QStringList>> firstItemIds(const std::optional<ItemsFilter> &filter, int rows) const
    {
        Q_UNUSED(filter);
        Q_UNUSED(rows);
        return QtFuture::makeReadyFuture(std::optional<QStringList>());
    }
    // firstItemIds with the rows of the first `shownRows` of its ids. This default reads the ids
    // alone, leaving the rows to getItemsWithLabelsByIds.
    virtual QFuture<std::optional<ItemsFirstPage>> firstItems(const std::optional<ItemsFilter> &filter, int rows, int shownRows) const
    {
        Q_UNUSED(shownRows);
        return firstItemIds(filter, rows).then(QtFuture::Launch::Sync, [](const std::optional<QStringList> &ids) {
            return ids ? std::optional<ItemsFirstPage>(ItemsFirstPage{*ids, {}}) : std::nullopt;
        });
    }
    // The items of `ids` with their labels, in the order of `ids`; ids without an item are left
    // out. A failing read answers an empty list.
    virtual QFuture<QList<ItemWithLabels>> getItemsWithLabelsByIds(const QStringList &ids) const = 0;
    virtual QFuture<QList<ItemWithLabels>> itemsToItemsWithLabels(const QList<Item> &items) const = 0;
    // Linked labels of any type by item id, in link order; items without links are absent.
    virtual QFuture<QMap<QString, QList<Label>>> getTagsForItems(const QStringList &itemIds) const = 0;
    virtual foundation::Stream<QList<Label>> watchTagsForItem(const QString &itemId) const = 0;
    // A tag write given `history` writes the edit's history entries in its own transaction; the
    // history is told the tag ids of each item before and after the write.
    virtual foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> setItemTags(const QString &itemId, const QStringList &tagIds,
                                                                                   const HistoryOf<ItemTagsChange> &history = {}) const = 0;
    virtual foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> bulkSetItemTags(const QStringList &itemIds, const QStringList &tagIds,
                                                                                       const HistoryOf<ItemTagsChange> &history = {}) const = 0;
    virtual foundation::TaskEither<RepositoryErrorPtr, QList<Item>> createItemsWithTags(const QList<Item> &items, const QStringList &tagIds,
                                                                                       const HistoryOf<QList<Item>> &history = {}) const = 0;
    // Item id to label ids, in the order given (the item import).
    virtual foundation::TaskEither<RepositoryErrorPtr, foundation::Unit>
    createItemLabels(const QList<QPair<QString, QStringList>> &labelIdsByItem) const = 0;
    // The current organisation's links, oldest first (nothing in synced mode without an
    // organisation). A failing query or an unreadable row fails the future.
    virtual QFuture<QList<ItemLabel>> getItemLabels() const = 0;
    // What the statistics read of every item of the organisation and its links, newest created
    // first. This default reads whole items with their labels (and so knows only the links to
    // existing tags); implementations over a database read the few columns alone.
    virtual foundation::Stream<QList<ItemFacts>> watchItemFacts() const
    {
        return watchItemsWithLabels().map([](const QList<ItemWithLabels> &items) {
            QList<ItemFacts> facts;
            facts.reserve(items.size());
            for (const ItemWithLabels &item : items)
                facts.append(ItemFacts::of(item));
            return facts;
        });
    }
};
using ItemsLabelsRepositoryPtr = std::shared_ptr<ItemsLabelsRepository>;

} // namespace tovrik
