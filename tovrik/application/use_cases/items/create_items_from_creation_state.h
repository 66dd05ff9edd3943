#pragma once

#include "tovrik/application/services/changelog_tracker.h"
#include "tovrik/domain/drafts/item_creation_state.h"
#include "tovrik/domain/repositories/items_labels_repository.h"

namespace tovrik {

// Creates the items of a submitted create-items form, each linked to the form's tags, in one
// transaction, and records their creation. The caller validates the form first: an invalid draft
// or a form that yields no items at all fails the answered task with a RepositoryDatabaseError
// carrying the StateError, before anything is written.
class CreateItemsFromCreationState {
public:
    CreateItemsFromCreationState(ItemsLabelsRepositoryPtr repository, ChangelogTrackerPtr tracker,
                                 std::shared_ptr<const foundation::Clock> clock = foundation::Clock::system());

    foundation::TaskEither<RepositoryErrorPtr, QList<Item>> call(const ItemCreationState &state) const;

private:
    ItemsLabelsRepositoryPtr m_repository;
    ChangelogTrackerPtr m_tracker;
    std::shared_ptr<const foundation::Clock> m_clock;
};

} // namespace tovrik
