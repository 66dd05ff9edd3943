#pragma once

#include "tovrik/application/use_cases/printing/generate_and_save_print_pdf.h"
#include "tovrik/application/use_cases/printing/printing_use_case_providers.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/presentation/printing/pdf/pdf_label_generator_impl.h"
#include "tovrik/presentation/printing/pdf/pdf_table_generator_impl.h"

#include "foundation/providers/providers.h"

namespace tovrik {

// The PDF use case with the one label and one table generator of the application.
extern const foundation::Provider<GenerateAndSavePrintPdfPtr> generateAndSavePrintPdfProvider;

} // namespace tovrik
