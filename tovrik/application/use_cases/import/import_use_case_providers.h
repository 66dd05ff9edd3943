#pragma once

#include "tovrik/application/use_cases/import/execute_import.h"
#include "tovrik/application/use_cases/import/parse_import_file.h"
#include "tovrik/application/use_cases/import/validate_import.h"
#include "tovrik/application/use_cases/use_case_logging.h"
#include "tovrik/infrastructure/import/import_providers.h"

#include "foundation/providers/providers.h"

namespace tovrik {

// The three stages of the CSV import, each made when first used and rebuilt with the import
// repository.

extern const foundation::Provider<std::shared_ptr<const ParseImportFile>> parseImportFileProvider;

extern const foundation::Provider<std::shared_ptr<const ValidateImport>> validateImportProvider;

extern const foundation::Provider<std::shared_ptr<const ExecuteImport>> executeImportProvider;

} // namespace tovrik
