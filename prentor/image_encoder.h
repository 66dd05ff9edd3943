#pragma once

#include "prentor/printer_models.h"

#include <QByteArray>
#include <QList>

class QImage;

namespace prentor {

// A label as 1-bit printer rows: `lines[y]` holds `cols` dots, first dot in the high bit of the
// first byte, 1 = black.
struct EncodedImage {
    int cols = 0;
    int rows = 0;
    QList<QByteArray> lines;

    int bytesPerRow() const { return (cols + 7) / 8; }
    bool isBlack(int x, int y) const;
    bool isBlankLine(int y) const;
};

// Turns a label picture into printer rows for a model.
class ImageEncoder {
public:
    // Rotated clockwise for `left` models, scaled down (never up) to `printheadPixels` wide,
    // composed over white and thresholded at grey 128.
    static EncodedImage encode(const QImage &label, PrintDirection direction, int printheadPixels);
    static EncodedImage encode(const QImage &label, const PrinterModelMeta &model)
    {
        return encode(label, model.printDirection, model.printheadPixels);
    }
};

} // namespace prentor
