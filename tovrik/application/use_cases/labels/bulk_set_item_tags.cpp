/*
 * Gives many items one tag list through a single repository call and turns the outcome into two
 * counts. The history callback compares each item's tags before the write with the common list
 * after it. The batch counts as one unit: the repository's answer stands for all items, so one of
 * the two counts is always zero.
 */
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
    const UseCaseLogger logger = m_logger;
    // Counts the ids as listed, so an id listed twice counts twice.
    const int count = int(itemIds.size());
    // The entries go into the write: one for each item whose tags change.
    const HistoryOf<ItemTagsChange> history = [author = m_tracker->author(), itemIds](const ItemTagsChange &change) {
        EditHistory edit{author, {}};
        const QString newText = change.after.join(u',');
        for (const QString &itemId : itemIds) {
            // The comparison depends on order: {a, b} before and {b, a} after give "a,b" and
            // "b,a", which is recorded as a change. An item missing from `before` gives an empty
            // text, so it gets an entry only if the new list has text.
            const QString oldText = change.before.value(itemId).join(u',');
            if (oldText != newText) {
                ChangeData changes;
                changes.insert(QStringLiteral("tags"), ChangeValue{oldText, newText});
                edit.updated(changes, itemId, ChangelogElementType::item);
            }
        }
        return edit;
    };
    return guardedTask<BulkSetTagsResult>([repository = m_repository, logger, itemIds, tagIds, history, count] {
        return foundation::onMainThread(repository->bulkSetItemTags(itemIds, tagIds, history).run())
            .then(QtFuture::Launch::Sync, [logger, count](const foundation::Either<RepositoryErrorPtr, foundation::Unit> &written) {
                // The error goes to the log and the answer is still a Right, so callers must look
                // at `failed`. For three items it is succeeded 0, failed 3.
                if (written.isLeft()) {
                    logger.info(QStringLiteral("BulkSetItemTags: batch failed: %1").arg(written.left()->toString()));
                    return TagsResult::right(BulkSetTagsResult{.succeeded = 0, .failed = count});
                }
                // Items that already had these tags count as succeeded too, although they get no
                // history entry.
                logger.info(QStringLiteral("BulkSetItemTags: %1 succeeded").arg(count));
                return TagsResult::right(BulkSetTagsResult{.succeeded = count, .failed = 0});
            });
    });
}

} // namespace tovrik
