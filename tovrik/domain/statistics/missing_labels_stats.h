#pragma once

#include "tovrik/domain/value/record.h"

#include <QStringList>
#include <QtGlobal>

namespace tovrik {

// The items lacking a location, a type, tags, or all three; each count is the length of the
// list of the same subject.
struct MissingLabelsStats {
    qint64 missingLocationCount;
    qint64 missingTypeCount;
    qint64 missingTagsCount;
    qint64 missingAllCount;
    QStringList missingLocationItemIds;
    QStringList missingTypeItemIds;
    QStringList missingTagsItemIds;
    QStringList missingAllItemIds;

    static constexpr const char *typeName = "MissingLabelsStats";
    static constexpr std::array<const char *, 8> fieldNames{
        "missingLocationCount",   "missingTypeCount",   "missingTagsCount",   "missingAllCount",
        "missingLocationItemIds", "missingTypeItemIds", "missingTagsItemIds", "missingAllItemIds"};
    auto fields() const
    {
        return std::tie(missingLocationCount, missingTypeCount, missingTagsCount, missingAllCount,
                        missingLocationItemIds, missingTypeItemIds, missingTagsItemIds, missingAllItemIds);
    }
    friend bool operator==(const MissingLabelsStats &, const MissingLabelsStats &) = default;
    TOVRIK_RECORD(MissingLabelsStats)
};

} // namespace tovrik
