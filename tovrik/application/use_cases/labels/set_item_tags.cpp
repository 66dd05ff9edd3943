/*
 * Replaces an item's tags through the repository and hands it a callback that turns the change
 * into changelog history. The callback gets the tags before and after from the repository, so the
 * old value need not be read here first.
 */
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

// The callback holds its own copies of the author and the item id, so it does not depend on this
// call's arguments when the write runs it.
foundation::TaskEither<RepositoryErrorPtr, Unit> SetItemTags::call(const QString &itemId, const QStringList &tagIds) const
{
    // The entry goes into the write: recorded also when nothing changed (merging and reversion
    // decide what it adds).
    const HistoryOf<ItemTagsChange> history = [author = m_tracker->author(), itemId](const ItemTagsChange &change) {
        ChangeData changes;
        // Tags a and b replaced by b and c are recorded as "a,b" and "b,c".
        changes.insert(QStringLiteral("tags"), ChangeValue{change.before.value(itemId).join(u','), change.after.join(u',')});
        return EditHistory{author, {}}.updated(changes, itemId, ChangelogElementType::item);
    };
    return foundation::onMainThread(m_repository->setItemTags(itemId, tagIds, history));
}

} // namespace tovrik
