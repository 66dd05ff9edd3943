/*
 * Passes item queries to the repository, either as full lists or as ids with rows read separately.
 * The two streams run through the logger, while the one-time reads return the repository's futures
 * directly.
 */
#include "tovrik/application/use_cases/labels/watch_items_with_labels.h"

namespace tovrik {

WatchItemsWithLabels::WatchItemsWithLabels(ItemsLabelsRepositoryPtr repository, UseCaseLogger logger)
    : m_repository(std::move(repository)), m_logger(std::move(logger))
{
}

foundation::Stream<QList<ItemWithLabels>> WatchItemsWithLabels::call(const std::optional<ItemsFilter> &filter) const
{
    // Only the size of an emission goes into the message: a list of three items gives "Items
    // emission: 3".
    return m_logger.logStream(QStringLiteral("Watch items stream"), m_repository->watchItemsWithLabels(filter),
                              [](const QList<ItemWithLabels> &items) { return QStringLiteral("Items emission: %1").arg(items.size()); });
}

foundation::Stream<QStringList> WatchItemsWithLabels::ids(const std::optional<ItemsFilter> &filter) const
{
    return m_logger.logStream(QStringLiteral("Watch item ids stream"), m_repository->watchItemIds(filter),
                              [](const QStringList &ids) { return QStringLiteral("Item ids emission: %1").arg(ids.size()); });
}

// This future bypasses the logger, so a failed read is left for the caller to handle, unlike an
// error in the streams above.
QFuture<QList<ItemWithLabels>> WatchItemsWithLabels::rows(const QStringList &ids) const { return m_repository->getItemsWithLabelsByIds(ids); }

QFuture<std::optional<ItemsFirstPage>> WatchItemsWithLabels::firstPage(const std::optional<ItemsFilter> &filter, int rows, int shownRows) const
{
    return m_repository->firstItems(filter, rows, shownRows);
}

} // namespace tovrik
