/*
 * Deletes a list of items through one repository call and passes along the change history for
 * them, one deletion entry per item, built before the call is made.
 */
#include "tovrik/application/use_cases/items/bulk_delete_items.h"

#include "tovrik/application/use_cases/items/delete_item.h"

namespace tovrik {

BulkDeleteItems::BulkDeleteItems(ItemsRepositoryPtr repository, ChangelogTrackerPtr tracker, UseCaseLogger logger)
    : m_repository(std::move(repository)), m_tracker(std::move(tracker)), m_logger(std::move(logger))
{
}

foundation::TaskEither<RepositoryErrorPtr, int> BulkDeleteItems::call(const QList<Item> &items) const
{
    m_logger.info(QStringLiteral("BulkDeleteItems: %1 items").arg(items.size()));
    QStringList ids;
    for (const Item &item : items)
        ids.append(item.id);
    // The entries go into the deletion's own write.
    EditHistory edit{m_tracker->author(), {}};
    // Entries are drawn from the passed items, so these must still hold the full data to be
    // recorded.
    for (const Item &item : items)
        edit.deleted(ChangelogTracker::deletionChanges(DeleteItem::deletedData(item)), item.id, ChangelogElementType::item);
    // The callback ignores the deleted count: the history covers the items passed in, even if the
    // repository reports fewer.
    return foundation::onMainThread(m_repository->bulkDeleteItems(ids, [edit](int) { return edit; }));
}

} // namespace tovrik
