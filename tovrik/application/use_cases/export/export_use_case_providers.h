#pragma once

#include "tovrik/application/use_cases/export/export_data_to_zip.h"
#include "tovrik/application/use_cases/use_case_logging.h"
#include "tovrik/infrastructure/export/csv_export_service.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"

#include "foundation/providers/providers.h"

namespace tovrik {

// The backup export over a new CSV archive writer and the current organisation's repositories.
extern const foundation::Provider<std::shared_ptr<const ExportDataToZip>> exportDataToZipProvider;

} // namespace tovrik
