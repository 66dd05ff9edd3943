#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace replivo {

class Table;

// One column of an index.
struct IndexedColumn {
    QString name;
    bool ascending = true;

    // {"name", "ascending", "type"}, the type being that of the table's column of this name
    // ("TEXT" for the implicit id).
    nlohmann::ordered_json toJson(const Table &table) const;

    friend bool operator==(const IndexedColumn &, const IndexedColumn &) = default;
};

} // namespace replivo
