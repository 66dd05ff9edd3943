#pragma once

#include "tovrik/domain/changelog/changelog_enums.h"
#include "tovrik/domain/value/ordered_set.h"

#include <QHashFunctions>
#include <QString>
#include <QStringList>

namespace tovrik {

inline size_t qHash(ChangelogModificationType type, size_t seed = 0) noexcept
{
    return ::qHash(enumIndex(type), seed);
}

// The kinds of change a user-activity statistic counts. Equal whatever the order of the members.
using ModificationTypeSet = OrderedSet<ChangelogModificationType>;

// "{ChangelogModificationType.create, ChangelogModificationType.update}", members in insertion order.
inline QString modificationTypeSetText(const ModificationTypeSet &types)
{
    QStringList members;
    for (const ChangelogModificationType type : types)
        members.append(enumText(type));
    return u'{' + members.join(QStringLiteral(", ")) + u'}';
}

} // namespace tovrik
