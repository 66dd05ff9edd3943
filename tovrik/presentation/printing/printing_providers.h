#pragma once

#include "foundation/providers/provider.h"

#include <memory>

namespace tovrik {

class GenerateAndSavePrintPdf;

// The PDF use case with the one label and one table generator of the application.
extern const foundation::Provider<std::shared_ptr<const GenerateAndSavePrintPdf>> generateAndSavePrintPdfProvider;

} // namespace tovrik
