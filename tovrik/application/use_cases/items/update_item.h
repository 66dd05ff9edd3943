#pragma once

#include "tovrik/application/services/changelog_tracker.h"
#include "tovrik/domain/repositories/items_repository.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"

#include <optional>

namespace tovrik {

// Writes a changed item and records the tracked fields that differ from the item before the
// change, as an update unless another modification type (a verification) is given.
class UpdateItem {
public:
    UpdateItem(ItemsRepositoryPtr repository, ChangelogTrackerPtr tracker, UseCaseLogger logger);

    foundation::TaskEither<RepositoryErrorPtr, Item> call(const Item &newItem, const Item &oldItem,
                                                          std::optional<ChangelogModificationType> modificationType = std::nullopt) const;

private:
    ItemsRepositoryPtr m_repository;
    ChangelogTrackerPtr m_tracker;
    UseCaseLogger m_logger;
};

} // namespace tovrik
