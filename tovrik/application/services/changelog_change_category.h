#pragma once

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

// The display category of a change entry, in priority order (see ChangelogX::primaryCategory).
enum class ChangelogChangeCategory { deletion, creation, printing, location, type, count, verification, expiration, tags, other };
template <>
struct EnumInfo<ChangelogChangeCategory> {
    static constexpr const char *typeName = "ChangelogChangeCategory";
    static constexpr std::array<const char *, 10> names{"deletion", "creation", "printing", "location", "type",
                                                        "count",    "verification", "expiration", "tags", "other"};
};

} // namespace tovrik
