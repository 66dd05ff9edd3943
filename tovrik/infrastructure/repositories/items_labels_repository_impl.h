/*
 * Declares the store of items together with their labels: streams that follow changes, futures
 * that read once, and tasks that write the links between items and labels. Reads and writes are
 * all const, because the object keeps no results between calls; what it needs comes in through the
 * constructor. The write tasks report failure as an error value in the returned either, while
 * insertItemLabelsOn works directly on an open connection, so that another write can put items and
 * their links into one transaction.
 */
#pragma once

#include "tovrik/domain/repositories/items_labels_repository.h"
#include "tovrik/infrastructure/repositories/items_repository_impl_base.h"

namespace tovrik {

class ItemsLabelsRepositoryImpl final : public ItemsRepositoryImplBase, public ItemsLabelsRepository {
public:
    // The clock is passed in as a const shared pointer so that a caller can supply its own source
    // of time, such as a fixed one; leaving it out passes null.
    ItemsLabelsRepositoryImpl(std::shared_ptr<replivo::PowerSyncDatabase> database, QString organizationId,
                              OrganizationRepositoryPtr organizationRepository, LabelHierarchyRepositoryPtr labelHierarchy,
                              bool isLocalOnly, foundation::LoggerPtr logger, FtsHelpers ftsHelpers, QString currentUserId,
                              std::shared_ptr<const foundation::Clock> clock = nullptr);

    foundation::Stream<QList<ItemWithLabels>> watchItemsWithLabels(const std::optional<ItemsFilter> &filter = std::nullopt) const override;
    // An empty optional is an ordinary value of this stream, so a watcher must handle an id that
    // yields no item.
    foundation::Stream<std::optional<ItemWithLabels>> watchItemWithLabels(const QString &id) const override;
    foundation::Stream<QStringList> watchItemIds(const std::optional<ItemsFilter> &filter = std::nullopt) const override;
    // The optional around the list keeps "no answer" apart from an answer with no ids; callers
    // must not treat the two alike.
    QFuture<std::optional<QStringList>> firstItemIds(const std::optional<ItemsFilter> &filter, int rows) const override;
    QFuture<std::optional<ItemsFirstPage>> firstItems(const std::optional<ItemsFilter> &filter, int rows, int shownRows) const override;
    QFuture<QList<ItemWithLabels>> getItemsWithLabelsByIds(const QStringList &ids) const override;
    QFuture<QList<ItemWithLabels>> itemsToItemsWithLabels(const QList<Item> &items) const override;
    QFuture<QMap<QString, QList<Label>>> getTagsForItems(const QStringList &itemIds) const override;
    foundation::Stream<QList<Label>> watchTagsForItem(const QString &itemId) const override;
    foundation::Stream<QList<ItemFacts>> watchItemFacts() const override; // statistics_reads.cpp
    // An empty history callable, the default, means the caller supplies no history entry for the
    // change.
    foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> setItemTags(const QString &itemId, const QStringList &tagIds,
                                                                           const HistoryOf<ItemTagsChange> &history = {}) const override;
    foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> bulkSetItemTags(const QStringList &itemIds, const QStringList &tagIds,
                                                                               const HistoryOf<ItemTagsChange> &history = {}) const override;
    foundation::TaskEither<RepositoryErrorPtr, QList<Item>> createItemsWithTags(const QList<Item> &items, const QStringList &tagIds,
                                                                               const HistoryOf<QList<Item>> &history = {}) const override;
    // A list of pairs, unlike a map, keeps the caller's order and can name the same item twice.
    foundation::TaskEither<RepositoryErrorPtr, foundation::Unit>
    createItemLabels(const QList<QPair<QString, QStringList>> &labelIdsByItem) const override;
    QFuture<QList<ItemLabel>> getItemLabels() const override;

    // Stores the links of each item to its labels, in the current organisation at the current
    // time, on `connection` inside the caller's transaction (no organisation check).
    void insertItemLabelsOn(replivo::SqliteConnection &connection, const QList<QPair<QString, QStringList>> &labelIdsByItem) const;

private:
    // Set once in the constructor: no method changes it, so a different user needs a new
    // repository object.
    QString m_currentUserId;
};

} // namespace tovrik
