#pragma once

#include "tovrik/domain/value/record.h"

#include <QString>

namespace tovrik {

// The header texts of the printed item table, one per column in column order. The print sheet
// fills them from the current text table; the printed header row always writes "ID" and "Exp."
// whatever `id` and `expiration` hold.
struct TableColumnHeaders {
    QString id;
    QString name;
    QString description;
    QString location;
    QString type;
    QString tags;
    QString count;
    QString expiration;
    QString notes;

    static constexpr const char *typeName = "TableColumnHeaders";
    static constexpr std::array<const char *, 9> fieldNames{"id",   "name",  "description", "location", "type",
                                                            "tags", "count", "expiration",  "notes"};
    auto fields() const { return std::tie(id, name, description, location, type, tags, count, expiration, notes); }
    friend bool operator==(const TableColumnHeaders &, const TableColumnHeaders &) = default;
    TOVRIK_RECORD(TableColumnHeaders)
};

} // namespace tovrik
