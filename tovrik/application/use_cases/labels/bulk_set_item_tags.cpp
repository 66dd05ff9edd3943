#include "tovrik/application/use_cases/labels/bulk_set_item_tags.h"

#include "tovrik/application/use_cases/labels/set_item_tags.h"
#include "tovrik/application/use_cases/use_case_tasks.h"

namespace tovrik {

using TagsResult = foundation::Either<RepositoryErrorPtr, BulkSetTagsResult>;

BulkSetItemTags::BulkSetItemTags(ItemsLabelsRepositoryPtr repository, ChangelogTrackerPtr tracker, UseCaseLogger logger)
    : m_repository(std::move(repository)), m_tracker(std::move(tracker)), m_logger(std::move(logger))
{
}

foundation::TaskEither<RepositoryErrorPtr, BulkSetTagsResult> BulkSetItemTags::call(const QStringList &itemIds,
                                                                                   const QStringList &tagIds) const
{
    m_logger.info(QStringLiteral("BulkSetItemTags: %1 items, %2 tags").arg(itemIds.size()).arg(tagIds.size()));
    const ItemsLabelsRepositoryPtr repository = m_repository;
    const ChangelogTrackerPtr tracker = m_tracker;
    const UseCaseLogger logger = m_logger;
    return guardedTask<BulkSetTagsResult>([repository, tracker, logger, itemIds, tagIds] {
        // Both steps continue on the main thread: the tracker is a main-thread object, and a
        // continuation attached on a database thread to a future that has already settled would
        // run right there.
        return foundation::onMainThread(repository->getTagsForItems(itemIds))
            .then(QtFuture::Launch::Sync,
                  [repository, tracker, logger, itemIds, tagIds](const QMap<QString, QList<Label>> &oldLinks) {
                      const int count = int(itemIds.size());
                      return foundation::onMainThread(repository->bulkSetItemTags(itemIds, tagIds).run()).then(
                          QtFuture::Launch::Sync, [tracker, logger, itemIds, tagIds, oldLinks, count](const foundation::Either<RepositoryErrorPtr, foundation::Unit> &written) {
                              if (written.isLeft()) {
                                  logger.info(QStringLiteral("BulkSetItemTags: batch failed: %1").arg(written.left()->toString()));
                                  return TagsResult::right(BulkSetTagsResult{.succeeded = 0, .failed = count});
                              }
                              const QString newText = tagIds.join(u',');
                              QList<ChangelogTracker::ChangeRecord> updates;
                              for (const QString &itemId : itemIds) {
                                  const QString oldText = joinedLabelIds(oldLinks.value(itemId));
                                  if (oldText != newText) {
                                      ChangeData changes;
                                      changes.insert(QStringLiteral("tags"), ChangeValue{oldText, newText});
                                      updates.append({changes, itemId});
                                  }
                              }
                              if (!updates.isEmpty())
                                  tracker->trackBulkUpdate(ChangelogElementType::item, updates);
                              logger.info(QStringLiteral("BulkSetItemTags: %1 succeeded").arg(count));
                              return TagsResult::right(BulkSetTagsResult{.succeeded = count, .failed = 0});
                          });
                  })
            .unwrap();
    });
}

} // namespace tovrik
