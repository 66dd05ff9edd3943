#pragma once

#include "tovrik/domain/changelog/changelog_with_related_data.h"
#include "tovrik/domain/drafts/label_draft.h"

#include <optional>

namespace tovrik {

// Turns the deletion entry of a label back into a draft for the label creation sheet. Reads only
// old values; writes nothing. None for an entry without a name or without a type.
class RestoreLabelToCreation {
public:
    std::optional<LabelDraft> call(const ChangelogWithRelatedData &entry) const;
};

} // namespace tovrik
