#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;

namespace tovrik {

// The dark modules of one QR code as a single path in module units (0 to `modules` on both axes),
// with rounded corners wherever a module meets no dark neighbour.
struct QrCodeShape {
    int modules = 0;
    QPainterPath path;
};

// QR codes of label codes: error correction L, rounded ("smooth") modules, a quiet zone of four
// modules inside the square they are given. The
// shape of each distinct text is made once and reused by every label that carries it.
class QrCodePainter {
public:
    // Throws std::runtime_error when the text does not fit a QR code.
    static std::shared_ptr<const QrCodeShape> shapeFor(const QString &text);
    // Draws the code of `text` in black with its quiet zone, scaled to `square`.
    // Modules of white the square keeps around the code.
    static constexpr int kQuietModules = 4;

    static void paint(QPainter &painter, const QRectF &square, const QString &text);
};

} // namespace tovrik
