/*
 * Detects the moment a connected printer is lost by comparing successive async values; the free
 * functions here report a default status or do nothing.
 */
#include "tovrik/presentation/dialogs/sheets/pages/printing/printing_printer_status.h"

#include "tovrik_ui/screen/consumer_view.h"

namespace tovrik {

PrintingPrinterStatus watchPrintingPrinterStatus(tovrik_ui::ViewRef &)
{
    return {};
}

bool PrinterDisconnectWatch::disconnected(const foundation::AsyncValue<bool> &value)
{
    // Read before m_last is overwritten, so Data true followed by Data false returns true once,
    // and a further Data false returns false.
    const bool wasConnected = m_last == true;
    if (value.hasValue())
        m_last = value.valueOrNull();
    return value.state() == foundation::AsyncValue<bool>::State::Data && wasConnected && value.valueOrNull() != true;
}

void startPrinterEffects(tovrik_ui::ViewRef &, bool, const std::shared_ptr<PrinterDisconnectWatch> &) {}

void printToNiimbot(QWidget *) {}

} // namespace tovrik
