#pragma once

#include "tovrik/infrastructure/database/table_descriptor.h"

namespace tovrik {

// A table descriptor that reads its own row class.
template <typename RowT>
class TypedTable : public TableDescriptor {
public:
    using RowType = RowT;
    using TableDescriptor::TableDescriptor;

    RowT readRow(const replivo::Row &row, const QString &prefix = {}) const { return RowT::fromValues(readValues(row, prefix)); }
};

} // namespace tovrik
