#pragma once

#include "tovrik/domain/changelog/changelog_with_related_data.h"
#include "tovrik/domain/drafts/item_creation_state.h"

#include <QSet>
#include <QStringList>

#include <optional>

namespace tovrik {

// Turns the deletion entry of an item back into a filled create-items form. Reads only old values;
// writes nothing. None for an entry without an old name.
//
// The item gets its own code back as the form's entered code, so that the label printed for it
// still finds it; a shared item's one code is the code all its pieces carry. A code another item
// carries now (`takenCodes`, which the caller looks up among codesOf) is left out: the form's
// generated code takes its place.
class RestoreItemToCreation {
public:
    // The codes a restore of `entry` would give back, for the caller to look up.
    static QStringList codesOf(const ChangelogWithRelatedData &entry);

    std::optional<ItemCreationState> call(const ChangelogWithRelatedData &entry, const QSet<QString> &takenCodes = {}) const;
};

} // namespace tovrik
