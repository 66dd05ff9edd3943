#pragma once

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

// Enumerations of change entries; stored and written by value name.

// The kind of element changed.
ORDOVA_ENUM(ChangelogElementType, item, label);

// Kind of entry; this system makes only `data`.
ORDOVA_ENUM(ChangelogType, data, users);

// What was done.
ORDOVA_ENUM(ChangelogModificationType, create, update, delete_, verification, printing);

// The kinds of change one item's history can narrow to, in the order of its choices.
ORDOVA_ENUM(ChangelogFilterType, all, deletion, creation, location, type, tags, count, verification, expiration, other);

} // namespace tovrik
