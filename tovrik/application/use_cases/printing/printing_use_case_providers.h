#pragma once

#include "tovrik/application/services/changelog_tracker.h"
#include "tovrik/application/use_cases/printing/save_printing_format_state.h"
#include "tovrik/application/use_cases/printing/track_printing.h"
#include "tovrik/infrastructure/platform/pdf_file_saver.h"

#include "foundation/providers/providers.h"

namespace tovrik {

extern const foundation::Provider<std::shared_ptr<const SavePrintingFormatState>> savePrintingFormatStateProvider;

extern const foundation::Provider<TrackPrintingPtr> trackPrintingProvider;

// The one stateless saver into the documents folder.
extern const foundation::Provider<PdfFileSaverPtr> pdfFileSaverProvider;

} // namespace tovrik
