#pragma once

#include "tovrik/domain/changelog/changelog.h"
#include "tovrik/domain/entities/label.h"

namespace tovrik {

// The tracked fields of a label as change data, every value as text.
namespace LabelChangelogExtension {

// The fields that differ between `newLabel` and `oldLabel`, in the order "name", "type",
// "iconCode", "iconBackgroundColor", "parentId".
ChangeData detectChangesFrom(const Label &newLabel, const Label &oldLabel);

// All five fields with no old values; "parentId" also at a root (no new value then).
ChangeData toChangelogChanges(const Label &label);

} // namespace LabelChangelogExtension

} // namespace tovrik
