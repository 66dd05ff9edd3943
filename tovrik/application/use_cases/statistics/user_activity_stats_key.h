#pragma once

#include "tovrik/domain/statistics/modification_type_set.h"
#include "tovrik/domain/value/value_hash.h"

#include "foundation/time_range.h"

#include <QString>

namespace tovrik {

// The key of a user-activity statistic: its time range and the kinds of change it counts. Equal
// keys (equal ranges, sets with the same members) name one provider.
struct UserActivityStatsKey {
    foundation::TimeRange range;
    ModificationTypeSet types;

    // "(TimeRange(period: Period.month, …), {ChangelogModificationType.create})".
    QString toString() const { return u'(' + range.toString() + QStringLiteral(", ") + modificationTypeSetText(types) + u')'; }

    friend bool operator==(const UserActivityStatsKey &, const UserActivityStatsKey &) = default;
    friend size_t qHash(const UserActivityStatsKey &key, size_t seed = 0)
    {
        return hashCombine(foundation::qHash(key.range, seed), valueHash(key.types));
    }
};

} // namespace tovrik
