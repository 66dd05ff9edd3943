#pragma once

#include "tovrik/application/services/changelog_tracker.h"
#include "tovrik/domain/repositories/items_repository.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"

namespace tovrik {

// One item of a bulk update: the version to store and the version before the change.
struct ItemUpdatePair {
    Item newItem;
    Item oldItem;
};

// Writes several changed items at once and records, for each whose tracked fields changed, one
// update.
class BulkUpdateItems {
public:
    BulkUpdateItems(ItemsRepositoryPtr repository, ChangelogTrackerPtr tracker, UseCaseLogger logger);

    foundation::TaskEither<RepositoryErrorPtr, QList<Item>> call(const QList<ItemUpdatePair> &pairs) const;

private:
    ItemsRepositoryPtr m_repository;
    ChangelogTrackerPtr m_tracker;
    UseCaseLogger m_logger;
};

} // namespace tovrik
