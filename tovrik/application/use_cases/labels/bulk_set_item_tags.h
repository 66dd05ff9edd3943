#pragma once

#include "tovrik/application/services/changelog_tracker.h"
#include "tovrik/domain/repositories/items_labels_repository.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"

namespace tovrik {

// The answer of BulkSetItemTags: how many items got the tags and how many did not.
struct BulkSetTagsResult {
    int succeeded = 0;
    int failed = 0;

    friend bool operator==(const BulkSetTagsResult &, const BulkSetTagsResult &) = default;
};

// Gives every listed item exactly the listed tags and records a "tags" change for each item whose
// linked label ids (compared as joined text) differ. A failed write is answered as a success with
// every item counted as failed.
class BulkSetItemTags {
public:
    BulkSetItemTags(ItemsLabelsRepositoryPtr repository, ChangelogTrackerPtr tracker, UseCaseLogger logger);

    foundation::TaskEither<RepositoryErrorPtr, BulkSetTagsResult> call(const QStringList &itemIds, const QStringList &tagIds) const;

private:
    ItemsLabelsRepositoryPtr m_repository;
    ChangelogTrackerPtr m_tracker;
    UseCaseLogger m_logger;
};

} // namespace tovrik
