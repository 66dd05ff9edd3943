#pragma once

#include "tovrik/domain/entities/item_with_labels.h"

namespace tovrik {

// One printed table row.
struct TableRowData {
    QString itemCode;
    QString name;
    std::optional<QString> description;
    std::optional<QString> location;   // the location label's own name
    std::optional<QString> type;
    std::optional<QString> tags;       // tag names joined by ", "; none without tags
    qint64 count = 0;
    std::optional<QString> expiration; // "dd.MM.yy"

    static TableRowData fromItem(const ItemWithLabels &item);

    friend bool operator==(const TableRowData &, const TableRowData &) = default;
};

} // namespace tovrik
