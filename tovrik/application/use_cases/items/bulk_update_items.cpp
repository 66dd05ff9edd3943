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
    // Compared as the caller passed them: the stored items differ only in what the repository
    // stamps. The entries go into the update's own write.
    EditHistory edit{m_tracker->author(), {}};
    for (const ItemUpdatePair &pair : pairs) {
        const ChangeData changes = ItemChangelogExtension::detectChangesFrom(pair.newItem, pair.oldItem);
        if (!changes.isEmpty())
            edit.updated(changes, pair.newItem.id, ChangelogElementType::item);
    }
    return foundation::onMainThread(m_repository->bulkUpdateItems(newItems, [edit](const QList<Item> &) { return edit; }));
}

} // namespace tovrik
