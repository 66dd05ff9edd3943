#pragma once

#include "foundation/providers/notifier_provider.h"
#include "tovrik/domain/value/enum_names.h"

#include <QString>

namespace tovrik {

class Translations;

// How a saved PDF is passed on from the save-or-share page.
ORDOVA_ENUM(PrintingExportingStyle, saveToDevice, share);

// The option's title: "Save to device" or "Share".
QString printingExportingStyleTitle(PrintingExportingStyle style, const Translations &texts);

// The style chosen on the save-or-share page; `share` at first.
class PrintingExportingStyleNotifier : public foundation::Notifier<PrintingExportingStyle> {
public:
    PrintingExportingStyle build(foundation::Ref &) override { return PrintingExportingStyle::share; }
    void select(PrintingExportingStyle style) { setState(style); }
};

// Dropped when nothing watches it, so each opening of the page starts at `share`.
extern const foundation::NotifierProvider<PrintingExportingStyleNotifier> printingExportingStyleProvider;

} // namespace tovrik
