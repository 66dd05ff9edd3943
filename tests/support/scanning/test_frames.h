#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

namespace testsupport {

// One QR code to draw into a frame: its text, centre and side in frame pixels.
struct DrawnCode {
    QString text;
    QPoint centre;
    int side = 200;
};

inline constexpr int kFrameWidth = 1280;
inline constexpr int kFrameHeight = 720;

// A 1280 × 720 camera picture: a soft grey gradient (a room, not a blank page) with the codes
// drawn on it, each with its quiet zone, at error correction level L.
QImage codeFrame(const QList<DrawnCode> &codes, QImage::Format format = QImage::Format_RGB32);
// The same picture without a code.
inline QImage emptyFrame(QImage::Format format = QImage::Format_RGB32) { return codeFrame({}, format); }

} // namespace testsupport
