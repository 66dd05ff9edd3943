#pragma once

#include "tovrik/domain/repositories/items_repository.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"

namespace tovrik {

// The items of the current organisation as the filter selects them. Errors of the query are
// logged and dropped, so a screen keeps its last list.
class WatchItems {
public:
    WatchItems(ItemsRepositoryPtr repository, UseCaseLogger logger);

    foundation::Stream<QList<Item>> call(const std::optional<ItemsFilter> &filter = std::nullopt) const;

private:
    ItemsRepositoryPtr m_repository;
    UseCaseLogger m_logger;
};

} // namespace tovrik
