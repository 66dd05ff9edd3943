#pragma once

#include "tovrik/domain/entities/item.h"
#include "tovrik/domain/entities/label.h"
#include "tovrik/domain/value/record.h"

#include <QList>

namespace tovrik {

// What an executed import created.
struct ImportResult {
    int createdCount = 0;       // items or labels created
    int skippedCount = 0;       // rows of the import's type that were not created
    QList<Label> createdLabels{}; // a labels import: the labels as stored
    QList<Item> createdItems{};   // an items import: the items as built, before the repository stamps them

    static constexpr const char *typeName = "ImportResult";
    static constexpr std::array<const char *, 4> fieldNames{"createdCount", "skippedCount", "createdLabels", "createdItems"};
    auto fields() const { return std::tie(createdCount, skippedCount, createdLabels, createdItems); }
    friend bool operator==(const ImportResult &, const ImportResult &) = default;
    TOVRIK_RECORD(ImportResult)
};

} // namespace tovrik
