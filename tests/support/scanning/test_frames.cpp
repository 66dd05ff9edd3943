/*
 * Builds a still picture for scanning: a diagonal grey gradient with QR codes painted over it in
 * list order, so a later code covers an earlier one where they overlap.
 */
#include "support/scanning/test_frames.h"

#include <QLinearGradient>
#include <QPainter>

#include <qrencode.h>

namespace testsupport {

namespace {

void drawCode(QPainter &painter, const DrawnCode &code)
{
    const QByteArray text = code.text.toUtf8();
    QRcode *qr = QRcode_encodeString8bit(text.constData(), 0, QR_ECLEVEL_L);
    // Text that cannot be encoded, such as an empty one, leaves its code out of the frame.
    if (!qr)
        return;
    const int modules = qr->width + 8; // four modules of quiet zone on each side
    // The side includes the quiet zone: 21 modules become 29, about 6.9 pixels each at side 200.
    const qreal module = qreal(code.side) / modules;
    const QRectF area(code.centre.x() - code.side / 2.0, code.centre.y() - code.side / 2.0, code.side, code.side);
    painter.fillRect(area, Qt::white);
    for (int y = 0; y < qr->width; ++y)
        for (int x = 0; x < qr->width; ++x)
            if (qr->data[y * qr->width + x] & 1)
                painter.fillRect(QRectF(area.left() + (x + 4) * module, area.top() + (y + 4) * module, module, module), Qt::black);
    QRcode_free(qr);
}

} // namespace

QImage codeFrame(const QList<DrawnCode> &codes, QImage::Format format)
{
    QImage frame(kFrameWidth, kFrameHeight, QImage::Format_RGB32);
    QPainter painter(&frame);
    QLinearGradient room(0, 0, kFrameWidth, kFrameHeight);
    room.setColorAt(0, QColor(0x8a, 0x84, 0x7c));
    room.setColorAt(1, QColor(0x4a, 0x4e, 0x55));
    painter.fillRect(frame.rect(), room);
    for (const DrawnCode &code : codes)
        drawCode(painter, code);
    // The painter must let go of the frame before it is converted or returned.
    painter.end();
    return format == frame.format() ? frame : frame.convertToFormat(format);
}

} // namespace testsupport
