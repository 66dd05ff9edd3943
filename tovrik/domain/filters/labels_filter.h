#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/domain/filters/filter_presets.h"
#include "tovrik/domain/value/record.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tovrik {

// The filter of label queries. Label lists always come ordered by name ascending; sortBy and
// descending stay at their defaults. `includeDescendants` and `searchQuery` are carried for the
// callers that set them; the label query itself neither widens to descendants nor searches. No
// JSON form.
struct LabelsFilter {
    std::optional<LabelType> type{};      // only labels of this tree
    std::optional<QStringList> ids{};     // only these labels, when not empty
    std::optional<QStringList> ignoreIds{}; // never these labels, when not empty
    LabelSortField sortBy = LabelSortField::name;
    bool descending = false;
    bool includeDescendants = false;
    std::optional<QString> searchQuery{};

    static constexpr const char *typeName = "LabelsFilter";
    static constexpr std::array<const char *, 7> fieldNames{
        "type", "ids", "ignoreIds", "sortBy", "descending", "includeDescendants", "searchQuery"};
    auto fields() const { return std::tie(type, ids, ignoreIds, sortBy, descending, includeDescendants, searchQuery); }
    friend bool operator==(const LabelsFilter &, const LabelsFilter &) = default;
    TOVRIK_RECORD(LabelsFilter)
};

} // namespace tovrik
