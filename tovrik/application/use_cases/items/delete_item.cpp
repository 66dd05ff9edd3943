/*
 * Deletes an item in chained steps: read its current value, read its tags, then delete it with a
 * history entry built from both. The reads must come first, because the entry needs values that
 * are gone after the deletion. The steps capture the repositories, the author and the id by value
 * instead of `this`, so the running task does not depend on the use case object staying alive.
 */
#include "tovrik/application/use_cases/items/delete_item.h"

#include "tovrik/application/use_cases/use_case_tasks.h"

#include "foundation/first_value.h"

namespace tovrik {

using foundation::Unit;
using Result = foundation::Either<RepositoryErrorPtr, Unit>;

DeleteItem::DeleteItem(ItemsRepositoryPtr repository, ItemsLabelsRepositoryPtr itemsLabelsRepository, ChangelogTrackerPtr tracker,
                       UseCaseLogger logger)
    : m_repository(std::move(repository)), m_itemsLabelsRepository(std::move(itemsLabelsRepository)), m_tracker(std::move(tracker)),
      m_logger(std::move(logger))
{
}

ChangelogTracker::DeletedData DeleteItem::deletedData(const Item &item, const std::optional<QStringList> &tagIds)
{
    // An absent date stays absent instead of becoming an empty text. The ISO form is what
    // RestoreItemToCreation parses back.
    const auto isoText = [](const std::optional<foundation::DateTime> &value) {
        return value ? std::optional<QString>(value->toIsoString()) : std::nullopt;
    };
    // RestoreItemToCreation looks old values up by these key names, so a key renamed here must be
    // renamed there too, and entries already stored keep the old name.
    ChangelogTracker::DeletedData data;
    data.insert(QStringLiteral("name"), item.name);
    data.insert(QStringLiteral("description"), item.description);
    data.insert(QStringLiteral("count"), item.count);
    data.insert(QStringLiteral("instancesType"), enumName(item.instancesType));
    data.insert(QStringLiteral("itemId"), item.itemId);
    data.insert(QStringLiteral("expirationDate"), isoText(item.expirationDate));
    data.insert(QStringLiteral("locationId"), item.locationId);
    data.insert(QStringLiteral("typeId"), item.typeId);
    // Without a tag list the key is left out; an empty list is still recorded, as an empty list.
    if (tagIds)
        data.insert(QStringLiteral("labelIds"), *tagIds);
    return data;
}

foundation::TaskEither<RepositoryErrorPtr, Unit> DeleteItem::call(const QString &id) const
{
    m_logger.info(QStringLiteral("Delete item %1").arg(id));
    const ItemsRepositoryPtr repository = m_repository;
    const ItemsLabelsRepositoryPtr itemsLabels = m_itemsLabelsRepository;
    const EditAuthor author = m_tracker->author();
    return guardedTask<Unit>([repository, itemsLabels, author, id] {
        // firstValue takes one reading from the watch. The continuations answer futures
        // themselves, so unwrap() flattens the nesting and the task ends only when the deletion
        // has ended.
        return foundation::firstValue(repository->watchItem(id))
            .then(QtFuture::Launch::Sync,
                  [repository, itemsLabels, author, id](const std::optional<Item> &item) -> QFuture<Result> {
                      // A missing item is answered as success, so deleting the same id a second
                      // time is not an error.
                      if (!item)
                          return QtFuture::makeReadyFuture(Result::right(foundation::unit));
                      return foundation::firstValue(itemsLabels->watchTagsForItem(id))
                          .then(QtFuture::Launch::Sync,
                                [repository, author, id, last = *item](const QList<Label> &tags) {
                                    QStringList tagIds;
                                    for (const Label &tag : tags)
                                        tagIds.append(tag.id);
                                    // The entry goes into the deletion's own write.
                                    const EditHistory edit = EditHistory{author, {}}.deleted(
                                        ChangelogTracker::deletionChanges(deletedData(last, tagIds)), last.id, ChangelogElementType::item);
                                    // The entry is already complete at this point, so the callback
                                    // ignores its Unit argument and hands over the prepared edit.
                                    return foundation::onMainThread(valueOrThrow(repository->deleteItem(id, [edit](Unit) { return edit; })))
                                        .then(QtFuture::Launch::Sync, [](Unit) { return Result::right(foundation::unit); });
                                })
                          .unwrap();
                  })
            .unwrap();
    });
}

} // namespace tovrik
