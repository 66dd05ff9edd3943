#pragma once

#include <functional>

class QWidget;

namespace tovrik_ui {
class CustomColorScheme;
}

namespace tovrik {

// "Printer type" (PDF or Niimbot), shown only where Bluetooth is supported (then followed by
// `gapBelow` of room; empty otherwise, the stored printer type left as it is).
QWidget *printingPrinterTypeSection(int gapBelow);

// The label printer's connection (or the progress of a print run) followed by the Bluetooth hint.
// `onClose` and `colorScheme` are the print page's, for the pages it opens.
QWidget *printingNiimbotConnection(const std::function<void()> &onClose, const tovrik_ui::CustomColorScheme &colorScheme);

} // namespace tovrik
