#pragma once

#include "tovrik/domain/entities/label.h"

#include "tovrik/infrastructure/database/tables/labels_table.h"

#include "replivo/database/row.h"

namespace tovrik {

// All nine columns; the parent as NULL at a root; the type by name.
LabelsCompanion labelToCompanion(const Label &label);
// A type text outside location, type and tag fails with std::invalid_argument.
Label labelToDomain(const LabelRow &row);
// The rows of one result (the columns of `labels`, by name) as labels, in order.
QList<Label> labelsToDomain(const replivo::ResultSet &rows);

} // namespace tovrik
