#pragma once

#include "tovrik/infrastructure/platform/file_type.h"

namespace tovrik {

class Translations;

// What a file dialog offers for files with `extension` ("csv"), named in the language of
// `texts`: "CSV files", "Soubory CSV".
FileType fileTypeOf(const QString &extension, const Translations &texts);

} // namespace tovrik
