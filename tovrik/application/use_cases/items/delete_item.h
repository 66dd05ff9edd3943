#pragma once

#include "tovrik/application/services/changelog_tracker.h"
#include "tovrik/domain/repositories/items_labels_repository.h"
#include "tovrik/domain/repositories/items_repository.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"

namespace tovrik {

// Deletes one item and records its last values with the ids of its tags, from which the history
// can offer to create it again. An unknown id deletes and records nothing.
class DeleteItem {
public:
    DeleteItem(ItemsRepositoryPtr repository, ItemsLabelsRepositoryPtr itemsLabelsRepository, ChangelogTrackerPtr tracker,
               UseCaseLogger logger);

    foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> call(const QString &id) const;

    // The recorded last values of a deleted item: name, description, count, instancesType, itemId,
    // expirationDate, locationId, typeId and, when given, the tag ids under "labelIds".
    static ChangelogTracker::DeletedData deletedData(const Item &item, const std::optional<QStringList> &tagIds = std::nullopt);

private:
    ItemsRepositoryPtr m_repository;
    ItemsLabelsRepositoryPtr m_itemsLabelsRepository;
    ChangelogTrackerPtr m_tracker;
    UseCaseLogger m_logger;
};

} // namespace tovrik
