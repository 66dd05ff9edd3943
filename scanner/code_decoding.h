#pragma once

#include "scanner/camera_frame.h"
#include "scanner/detected_code.h"

#include <QList>
#include <QRect>

#include <optional>

namespace scanner {

// Decodes every code of every format the decoder knows in the view, or only in `crop` (frame
// pixels; an empty crop finds nothing), in reading order. Safe on any thread. Where the frame
// shows several codes, overlapping tiles of it are read as well, so that a frame holding many (a
// sheet of labels) gives all of them.
QList<DetectedCode> decodeCodes(const LuminanceView &view, const std::optional<QRect> &crop = std::nullopt);

// Orders codes as text is read: rows from the top, each row from the left. A code belongs to the
// row above when its centre lies above that row's lowest edge.
void sortInReadingOrder(QList<DetectedCode> &codes);

} // namespace scanner
