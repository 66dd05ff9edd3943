/*
 * Opens the repository's stream for a filter and passes it through the logger with a callback that
 * describes each received list.
 */
#include "tovrik/application/use_cases/items/watch_items.h"

namespace tovrik {

WatchItems::WatchItems(ItemsRepositoryPtr repository, UseCaseLogger logger) : m_repository(std::move(repository)), m_logger(std::move(logger)) {}

foundation::Stream<QList<Item>> WatchItems::call(const std::optional<ItemsFilter> &filter) const
{
    // The text is made once, up front, so the callback owns it and does not refer to the caller's
    // filter later.
    const QString filterText = filter ? filter->toString() : QStringLiteral("no filter");
    return m_logger.logStream(QStringLiteral("Watch items"), m_repository->watchItems(filter), [filterText](const QList<Item> &items) {
        return QStringLiteral("Received %1 items (%2)").arg(items.size()).arg(filterText);
    });
}

} // namespace tovrik
