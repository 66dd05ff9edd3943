#pragma once

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

// Enumerations of the print settings; JSON by value name.

ORDOVA_ENUM(LabelSize, small, medium, square);

// A PDF document, or a Bluetooth label printer of the NIIMBOT family.
ORDOVA_ENUM(PrinterType, pdf, niimbot);

// Print labels, or print an item table.
ORDOVA_ENUM(PrintMode, labels, table);

// The PDF action the print sheet is running (none while idle).
ORDOVA_ENUM(GeneratingAction, preview, save);

} // namespace tovrik
