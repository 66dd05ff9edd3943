#pragma once

#include "tovrik/application/services/changelog_tracker.h"
#include "tovrik/application/use_cases/printing/save_printing_format_state.h"
#include "tovrik/application/use_cases/printing/track_printing.h"
#include "tovrik/infrastructure/platform/pdf_file_saver.h"

#include "foundation/providers/providers.h"

namespace tovrik {

inline const foundation::Provider<std::shared_ptr<const SavePrintingFormatState>> savePrintingFormatStateProvider(
    "savePrintingFormatStateProvider",
    [](foundation::Ref &ref) { return std::make_shared<const SavePrintingFormatState>(ref.watch(localSettingsRepositoryProvider)); },
    {.dependencies = {localSettingsRepositoryProvider}});

inline const foundation::Provider<TrackPrintingPtr> trackPrintingProvider(
    "trackPrintingProvider",
    [](foundation::Ref &ref) {
        return std::make_shared<const TrackPrinting>(ref.watch(localSettingsRepositoryProvider), ref.watch(itemsRepositoryProvider),
                                                     ref.watch(changelogTrackerProvider), ref.watch(loggingServiceProvider));
    },
    {.dependencies = {localSettingsRepositoryProvider, itemsRepositoryProvider, changelogTrackerProvider, loggingServiceProvider}});

// The one stateless saver into the documents folder.
inline const foundation::Provider<PdfFileSaverPtr> pdfFileSaverProvider(
    "pdfFileSaverProvider", [](foundation::Ref &) -> PdfFileSaverPtr {
        static const PdfFileSaverPtr saver = std::make_shared<const PdfFileSaverImpl>();
        return saver;
    });

} // namespace tovrik
