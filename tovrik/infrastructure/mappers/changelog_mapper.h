#pragma once

#include "tovrik/domain/changelog/changelog.h"
#include "tovrik/infrastructure/database/tables/changelogs_table.h"

namespace tovrik {

// Every column of the entry: the data as its compact JSON object, the enumerations by name.
ChangelogsCompanion changelogToCompanion(const Changelog &entry);

// A `changelog` row as an entry. A missing, empty or unknown modification type reads as update;
// data that is not a JSON object of change values, or an unknown element type or entry type,
// fails with std::invalid_argument.
Changelog changelogToDomain(const ChangelogRow &row);

} // namespace tovrik
