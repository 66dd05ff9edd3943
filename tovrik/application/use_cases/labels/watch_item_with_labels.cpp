/*
 * Forwards the item id to the repository and returns its stream unchanged, with no logging or
 * error handling added.
 */
#include "tovrik/application/use_cases/labels/watch_item_with_labels.h"

namespace tovrik {

WatchItemWithLabels::WatchItemWithLabels(ItemsLabelsRepositoryPtr repository) : m_repository(std::move(repository)) {}

foundation::Stream<std::optional<ItemWithLabels>> WatchItemWithLabels::call(const QString &id) const
{
    return m_repository->watchItemWithLabels(id);
}

} // namespace tovrik
