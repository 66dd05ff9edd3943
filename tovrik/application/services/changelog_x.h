#pragma once

#include "tovrik/application/services/changelog_change_category.h"
#include "tovrik/domain/changelog/changelog.h"

namespace tovrik {

// How the history screens classify a change entry. Only the keys and values of its data decide,
// never its modification type: an update merged into a creation entry stays a creation.
namespace ChangelogX {

// "name" went from a value to none.
bool isDeletion(const Changelog &entry);
// "name" had no old value.
bool isCreation(const Changelog &entry);
bool isPrinting(const Changelog &entry);
bool hasLocationChange(const Changelog &entry);
bool hasTypeChange(const Changelog &entry);
bool hasCountChange(const Changelog &entry);
bool hasVerificationChange(const Changelog &entry);
bool hasExpirationChange(const Changelog &entry);
bool hasTagsChange(const Changelog &entry);
// One of "name", "description", "itemId", "instancesType".
bool hasOtherChanges(const Changelog &entry);

// The first category that holds, in the order of ChangelogChangeCategory; other when none does.
ChangelogChangeCategory primaryCategory(const Changelog &entry);

} // namespace ChangelogX

} // namespace tovrik
