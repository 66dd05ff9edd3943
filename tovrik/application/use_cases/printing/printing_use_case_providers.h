#pragma once

#include "foundation/providers/provider.h"

#include <memory>

namespace tovrik {

class PdfFileSaver;
class SavePrintingFormatState;
class TrackPrinting;

extern const foundation::Provider<std::shared_ptr<const SavePrintingFormatState>> savePrintingFormatStateProvider;

extern const foundation::Provider<std::shared_ptr<const TrackPrinting>> trackPrintingProvider;

// The one stateless saver into the program's temporary folder.
extern const foundation::Provider<std::shared_ptr<const PdfFileSaver>> pdfFileSaverProvider;

} // namespace tovrik
