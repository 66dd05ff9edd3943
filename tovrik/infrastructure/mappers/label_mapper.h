#pragma once

#include "tovrik/domain/entities/label.h"

#include "replivo/database/row.h"

#include <QStringList>
#include <QVariantList>

namespace tovrik {

const QStringList &labelColumns();
// All nine columns; the parent as NULL at a root; the type by name.
QVariantList labelToValues(const Label &label);
// A row of `labels` (columns "<prefix><column>"); a type text outside location, type and tag
// fails with std::invalid_argument.
Label labelToDomain(const replivo::Row &row, const QString &prefix = {});

} // namespace tovrik
