#pragma once

#include "tovrik/presentation/printing/niimbot/niimbot_print_host.h"
#include "tovrik/presentation/printing/pdf/label_data.h"

#include "foundation/providers/provider_container.h"

#include <QFuture>
#include <QList>

namespace tovrik {

// The data of one label on the label printer: the item's code, name, description and
// expiration date.
using NiimbotLabelData = LabelData;

// One printed copy of a print job.
struct NiimbotPrintJobEntry {
    NiimbotLabelData data;
    QString itemName;

    friend bool operator==(const NiimbotPrintJobEntry &, const NiimbotPrintJobEntry &) = default;
};

// The labels of a run in order: every item as often as its print-list entry asks (once without one).
QList<NiimbotPrintJobEntry> niimbotPrintJob(const PrintingFormatState &state, const QList<ItemWithLabels> &items);

// What the first `labelsPrinted` labels of a job covered, for the printing stamps of a run that
// stopped early: the print list narrowed to the items some of whose labels printed, each counting
// the copies that did, and those items. Items the print list has no entry for stay unstamped, as
// in a finished run.
struct NiimbotPrintedPart {
    PrintingFormatState state;
    QList<ItemWithLabels> items;
};
NiimbotPrintedPart niimbotPrintedPart(const PrintingFormatState &state, const QList<ItemWithLabels> &items, int labelsPrinted);

// The print button of the print sheet in label-printer mode. It reads the print settings, loads
// the items of the print list (none for an empty list: "No items to preview"), hands their labels
// one after another to the printer while the printing flag is set and the progress names the label
// being printed, stops at the first failure (its title, or its text, in an error flash bar; the
// labels that printed before it are stamped), and after the last label stamps the items once and
// says "Print complete". The flag
// and the progress are reset in every case. Never fails; flash bars only while the sheet is shown.
QFuture<void> printToNiimbot(foundation::ProviderContainer &container, NiimbotPrintHostPtr host);

} // namespace tovrik
