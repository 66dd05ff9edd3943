#pragma once

#include "tovrik/domain/changelog/changelog_with_related_data.h"
#include "tovrik/domain/drafts/item_creation_state.h"

#include <optional>

namespace tovrik {

// Turns the deletion entry of an item back into a filled create-items form. Reads only old values;
// writes nothing. None for an entry without an old name.
class RestoreItemToCreation {
public:
    std::optional<ItemCreationState> call(const ChangelogWithRelatedData &entry) const;
};

} // namespace tovrik
