#pragma once

#include <QImage>

#include "tovrik/domain/printing/niimbot_print_head.h"
#include "tovrik/domain/states/printing_enums.h"
#include "tovrik/presentation/printing/pdf/item_label_body.h"

namespace tovrik {

// A label for the label printer, drawn upright at the head's own dots so that nothing is resampled
// on the way: the label's millimetres at the head's resolution, cut to what fits across the head
// (the width, or the height for a label that runs sideways). Pure black on white, text solid.
// A label at least 20 mm high gets the PDF label's layout; a lower one (a narrow head turned
// sideways) a compact one: the QR code as high as the label and beside it the name, the
// expiration and the code, one line each.
QImage renderNiimbotLabel(const ItemLabelContent &content, LabelSize size, const NiimbotPrintHead &head);

// The size in dots renderNiimbotLabel draws `size` at for `head`.
QSize niimbotLabelDots(LabelSize size, const NiimbotPrintHead &head);

} // namespace tovrik
