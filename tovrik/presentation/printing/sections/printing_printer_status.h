#pragma once

#include "foundation/providers/async_value.h"

#include <memory>
#include <optional>

class QWidget;

namespace tovrik_ui {
class ViewRef;
}

namespace tovrik {

// What the print page's action bar needs of the label printer, watched.
struct PrintingPrinterStatus {
    bool connected = false; // a printer is connected
    bool printing = false;  // a print run is in progress
};

PrintingPrinterStatus watchPrintingPrinterStatus(tovrik_ui::ViewRef &ref);

// Tells, value by value of the printer's connection flag, when the printer went away: a data
// value that is not true after a true one (also one carried by a loading or failed value). A
// first value of not connected tells nothing.
class PrinterDisconnectWatch {
public:
    bool disconnected(const foundation::AsyncValue<bool> &value);

private:
    std::optional<bool> m_last;
};

// The print page's label-printer effects, run by its body: the automatic reconnection starts over
// from its first attempt (once per opening), and a "Printer disconnected" error bar shows on
// `view` each time the printer goes away while `ref`'s view lives.
void startPrinterEffects(tovrik_ui::ViewRef &ref, bool firstBuild, const std::shared_ptr<PrinterDisconnectWatch> &watch);

// Runs the print loop for the print page showing `page`.
void printToNiimbot(QWidget *page);

} // namespace tovrik
