#include "tovrik/application/use_cases/labels/set_item_tags.h"

#include "tovrik/application/use_cases/use_case_tasks.h"

#include "foundation/futures.h"

#include "foundation/first_value.h"

namespace tovrik {

using foundation::Unit;
using Result = foundation::Either<RepositoryErrorPtr, Unit>;

QString joinedLabelIds(const QList<Label> &labels)
{
    QStringList ids;
    for (const Label &label : labels)
        ids.append(label.id);
    return ids.join(u',');
}

SetItemTags::SetItemTags(ItemsLabelsRepositoryPtr repository, ChangelogTrackerPtr tracker)
    : m_repository(std::move(repository)), m_tracker(std::move(tracker))
{
}

foundation::TaskEither<RepositoryErrorPtr, Unit> SetItemTags::call(const QString &itemId, const QStringList &tagIds) const
{
    const ItemsLabelsRepositoryPtr repository = m_repository;
    const ChangelogTrackerPtr tracker = m_tracker;
    return guardedTask<Unit>([repository, tracker, itemId, tagIds] {
        return foundation::firstValue(repository->watchTagsForItem(itemId))
            .then(QtFuture::Launch::Sync,
                  [repository, tracker, itemId, tagIds](const QList<Label> &oldTags) {
                      // The re-read and the tracking continue on the main thread (the tracker is a
                      // main-thread object; the write settles on a database thread).
                      return foundation::onMainThread(valueOrThrow(repository->setItemTags(itemId, tagIds)))
                          .then(QtFuture::Launch::Sync, [repository, itemId](Unit) { return foundation::firstValue(repository->watchTagsForItem(itemId)); })
                          .unwrap()
                          .then(QtFuture::Launch::Sync, [tracker, itemId, oldTags](const QList<Label> &newTags) {
                              // Recorded also when nothing changed: merging and reversion are the tracker's.
                              ChangeData changes;
                              changes.insert(QStringLiteral("tags"), ChangeValue{joinedLabelIds(oldTags), joinedLabelIds(newTags)});
                              tracker->trackUpdate(changes, itemId, ChangelogElementType::item);
                              return Result::right(foundation::unit);
                          });
                  })
            .unwrap();
    });
}

} // namespace tovrik
