#pragma once

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

// Enumerations of the CSV import.

// The kind of rows in an import file; a fresh wizard starts on labels.
ORDOVA_ENUM(ImportType, labels, items);

// The wizard's steps, in order.
ORDOVA_ENUM(ImportStep, selectFile, preview, confirm);

// pending: read, not yet validated.
ORDOVA_ENUM(ImportRowStatus, pending, valid, error);

} // namespace tovrik
