/*
 * Writes the new item and lets a history callback work out what changed. The callback compares the
 * item as stored with the caller's `oldItem`, so `oldItem` must be the state before the change, or
 * the entry shows wrong old values.
 */
#include "tovrik/application/use_cases/items/update_item.h"

#include "tovrik/application/services/item_changelog_extension.h"

namespace tovrik {

UpdateItem::UpdateItem(ItemsRepositoryPtr repository, ChangelogTrackerPtr tracker, UseCaseLogger logger)
    : m_repository(std::move(repository)), m_tracker(std::move(tracker)), m_logger(std::move(logger))
{
}

foundation::TaskEither<RepositoryErrorPtr, Item> UpdateItem::call(const Item &newItem, const Item &oldItem,
                                                                  std::optional<ChangelogModificationType> modificationType) const
{
    m_logger.info(QStringLiteral("Update item %1").arg(newItem.id));
    const ChangelogModificationType type = modificationType.value_or(ChangelogModificationType::update);
    // The entry goes into the update's own write.
    const HistoryOf<Item> history = [author = m_tracker->author(), oldItem, type](const Item &stored) {
        EditHistory edit{author, {}};
        const ChangeData changes = ItemChangelogExtension::detectChangesFrom(stored, oldItem);
        // Without a tracked difference the edit stays empty and no update is recorded, though the
        // item itself has been handed over for writing.
        if (!changes.isEmpty())
            edit.updated(changes, stored.id, ChangelogElementType::item, type);
        return edit;
    };
    return foundation::onMainThread(m_repository->updateItem(newItem, history));
}

} // namespace tovrik
