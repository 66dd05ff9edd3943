#pragma once

#include "foundation/providers/provider.h"

#include <memory>

namespace tovrik {

class ExecuteImport;
class ParseImportFile;
class ValidateImport;

// The three stages of the CSV import, each made when first used and rebuilt with the import
// repository.

extern const foundation::Provider<std::shared_ptr<const ParseImportFile>> parseImportFileProvider;

extern const foundation::Provider<std::shared_ptr<const ValidateImport>> validateImportProvider;

extern const foundation::Provider<std::shared_ptr<const ExecuteImport>> executeImportProvider;

} // namespace tovrik
