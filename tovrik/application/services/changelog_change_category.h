#pragma once

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

// The display category of a change entry, in priority order (see ChangelogX::primaryCategory).
ORDOVA_ENUM(ChangelogChangeCategory, deletion, creation, printing, location, type, count, verification, expiration,
    tags, other);

} // namespace tovrik
