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
    const ChangelogTrackerPtr tracker = m_tracker;
    const ChangelogModificationType type = modificationType.value_or(ChangelogModificationType::update);
    return foundation::mapRight(foundation::onMainThread(m_repository->updateItem(newItem)), [tracker, oldItem, type](const Item &stored) {
        const ChangeData changes = ItemChangelogExtension::detectChangesFrom(stored, oldItem);
        if (!changes.isEmpty())
            tracker->trackUpdate(changes, stored.id, ChangelogElementType::item, type);
        return stored;
    });
}

} // namespace tovrik
