#pragma once

#include "tovrik/domain/repositories/items_labels_repository.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"

namespace tovrik {

// The items with their resolved labels as the filter selects them. Errors of the query are logged
// and dropped, so a screen keeps its last list.
class WatchItemsWithLabels {
public:
    WatchItemsWithLabels(ItemsLabelsRepositoryPtr repository, UseCaseLogger logger);

    foundation::Stream<QList<ItemWithLabels>> call(const std::optional<ItemsFilter> &filter = std::nullopt) const;
    // The windowed reader: the ids of call(filter)'s list in its order, and the rows of some ids.
    foundation::Stream<QStringList> ids(const std::optional<ItemsFilter> &filter = std::nullopt) const;
    QFuture<QList<ItemWithLabels>> rows(const QStringList &ids) const;
    // The first `rows` ids of ids(filter)'s first list, read alone (nullopt where none can be),
    // with the rows of the first `shownRows` of them where the repository reads them at once.
    QFuture<std::optional<ItemsFirstPage>> firstPage(const std::optional<ItemsFilter> &filter, int rows, int shownRows) const;

private:
    ItemsLabelsRepositoryPtr m_repository;
    UseCaseLogger m_logger;
};

} // namespace tovrik
