/*
 * Stamps a new item with the current user's id and passes it to the repository with a callback
 * that builds the creation entry from the item as stored.
 */
#include "tovrik/application/use_cases/items/create_item.h"

#include "tovrik/application/services/item_changelog_extension.h"

namespace tovrik {

CreateItem::CreateItem(ItemsRepositoryPtr repository, ChangelogTrackerPtr tracker, UseCaseLogger logger,
                       std::function<std::optional<QString>()> currentUserId)
    : m_repository(std::move(repository)), m_tracker(std::move(tracker)), m_logger(std::move(logger)), m_currentUserId(std::move(currentUserId))
{
}

foundation::TaskEither<RepositoryErrorPtr, Item> CreateItem::call(const Item &item) const
{
    m_logger.info(QStringLiteral("Create item %1").arg(item.id));
    // The user id is read when call() runs, and it goes into a copy; the caller's item stays
    // unchanged.
    const Item stamped = item.copyWith({.lastModifiedByUserId = m_currentUserId()});
    // The entry goes into the creation's own write.
    const HistoryOf<Item> history = [author = m_tracker->author()](const Item &stored) {
        // `stored` comes from the repository, so the entry describes the written item.
        return EditHistory{author, {}}.created(ItemChangelogExtension::toChangelogChanges(stored), stored.id, ChangelogElementType::item);
    };
    return foundation::onMainThread(m_repository->createItem(stamped, history));
}

} // namespace tovrik
