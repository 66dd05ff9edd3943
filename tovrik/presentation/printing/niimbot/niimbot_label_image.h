#pragma once

#include <QImage>

#include "tovrik/domain/states/printing_enums.h"
#include "tovrik/presentation/printing/pdf/item_label_body.h"

namespace tovrik {

// A label for the label printer: the label body of the PDF labels drawn in grey at the printer's
// 8 dots per millimetre (320 × 240, 400 × 240 or 400 × 400 dots), its proportions those of the PDF.
// Upright; the printer client cuts it to black and white (the body's light grey frame drops out),
// turns it and fits it to its printhead.
QImage renderNiimbotLabel(const ItemLabelContent &content, LabelSize size);

} // namespace tovrik
