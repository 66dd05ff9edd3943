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

private:
    ItemsLabelsRepositoryPtr m_repository;
    UseCaseLogger m_logger;
};

} // namespace tovrik
