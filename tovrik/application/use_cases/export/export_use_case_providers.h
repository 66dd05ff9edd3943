#pragma once

#include "foundation/providers/provider.h"

#include <memory>

namespace tovrik {

class ExportDataToZip;

// The backup export over a new CSV archive writer and the current organisation's repositories.
extern const foundation::Provider<std::shared_ptr<const ExportDataToZip>> exportDataToZipProvider;

} // namespace tovrik
