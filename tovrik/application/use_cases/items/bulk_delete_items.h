#pragma once

#include "tovrik/application/services/changelog_tracker.h"
#include "tovrik/domain/repositories/items_repository.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"

namespace tovrik {

// Deletes several items at once and records a deletion for every item passed in.
class BulkDeleteItems {
public:
    BulkDeleteItems(ItemsRepositoryPtr repository, ChangelogTrackerPtr tracker, UseCaseLogger logger);

    // Answers the count that the repository's bulk delete answers.
    foundation::TaskEither<RepositoryErrorPtr, int> call(const QList<Item> &items) const;

private:
    ItemsRepositoryPtr m_repository;
    ChangelogTrackerPtr m_tracker;
    UseCaseLogger m_logger;
};

} // namespace tovrik
