#pragma once

#include "tovrik/domain/import/import_enums.h"

class QWidget;

namespace tovrik {

// The guide to the columns of an import file of `type`, under the example: one tile per column
// ("Type (type) [required]", "Parent Name (parent_name) {optional}") and, for labels, one tile per
// type word, all in the current language.
QWidget *bulkInsertColumnGuide(ImportType type);

} // namespace tovrik
