#pragma once

#include "tovrik/application/services/changelog_tracker.h"
#include "tovrik/domain/repositories/items_repository.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"

#include <functional>

namespace tovrik {

// Stores one new item, last modified by the current user, and records its creation.
class CreateItem {
public:
    // `currentUserId` answers the stored current user id, none when nobody is signed in.
    CreateItem(ItemsRepositoryPtr repository, ChangelogTrackerPtr tracker, UseCaseLogger logger,
               std::function<std::optional<QString>()> currentUserId);

    foundation::TaskEither<RepositoryErrorPtr, Item> call(const Item &item) const;

private:
    ItemsRepositoryPtr m_repository;
    ChangelogTrackerPtr m_tracker;
    UseCaseLogger m_logger;
    std::function<std::optional<QString>()> m_currentUserId;
};

} // namespace tovrik
