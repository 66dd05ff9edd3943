#include "tovrik/application/use_cases/items/bulk_update_items.h"

#include "tovrik/application/services/item_changelog_extension.h"

namespace tovrik {

BulkUpdateItems::BulkUpdateItems(ItemsRepositoryPtr repository, ChangelogTrackerPtr tracker, UseCaseLogger logger)
    : m_repository(std::move(repository)), m_tracker(std::move(tracker)), m_logger(std::move(logger))
{
}

foundation::TaskEither<RepositoryErrorPtr, QList<Item>> BulkUpdateItems::call(const QList<ItemUpdatePair> &pairs) const
{
    m_logger.info(QStringLiteral("BulkUpdateItems: %1 items").arg(pairs.size()));
    QList<Item> newItems;
    for (const ItemUpdatePair &pair : pairs)
        newItems.append(pair.newItem);
    const ChangelogTrackerPtr tracker = m_tracker;
    return foundation::mapRight(foundation::onMainThread(m_repository->bulkUpdateItems(newItems)), [tracker, pairs](const QList<Item> &stored) {
        // Compared as the caller passed them: the stored items differ only in what the repository stamps.
        QList<ChangelogTracker::ChangeRecord> records;
        for (const ItemUpdatePair &pair : pairs) {
            const ChangeData changes = ItemChangelogExtension::detectChangesFrom(pair.newItem, pair.oldItem);
            if (!changes.isEmpty())
                records.append({changes, pair.newItem.id});
        }
        if (!records.isEmpty())
            tracker->trackBulkUpdate(ChangelogElementType::item, records, ChangelogModificationType::update);
        return stored;
    });
}

} // namespace tovrik
