/*
 * Flattens a label onto white, rotates and shrinks it as the model needs, then packs each pixel
 * row into bits. The reading helpers use the same bit order as the packing loop.
 */
#include "prentor/image_encoder.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTransform>

namespace prentor {

bool EncodedImage::isBlack(int x, int y) const
{
    if (x < 0 || y < 0 || x >= cols || y >= rows)
        return false;
    // For x = 10 this takes byte 1 and shifts it right by 5, which tests mask 0x20.
    return (std::uint8_t(lines[y][x / 8]) >> (7 - x % 8)) & 1;
}

bool EncodedImage::isBlankLine(int y) const
{
    const QByteArray &line = lines[y];
    return std::all_of(line.begin(), line.end(), [](char byte) { return byte == 0; });
}

EncodedImage ImageEncoder::encode(const QImage &label, PrintDirection direction, int printheadPixels)
{
    // Over white first, so that transparent parts print as paper.
    QImage picture(label.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.drawImage(0, 0, label);
    }
    if (direction == PrintDirection::left)
        picture = picture.transformed(QTransform().rotate(90));
    // The width is checked after the rotation, so it is the printed width; a limit of zero or less
    // turns scaling off.
    if (printheadPixels > 0 && picture.width() > printheadPixels)
        picture = picture.scaledToWidth(printheadPixels, Qt::SmoothTransformation);
    picture = picture.convertToFormat(QImage::Format_RGB32);

    EncodedImage encoded;
    encoded.cols = picture.width();
    encoded.rows = picture.height();
    encoded.lines.reserve(encoded.rows);
    for (int y = 0; y < encoded.rows; ++y) {
        QByteArray line(encoded.bytesPerRow(), char(0));
        const auto *pixels = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < encoded.cols; ++x) {
            const QRgb pixel = pixels[x];
            // The weights add up to 1000, so grey stays within 0 to 255: pure red gives 76 and
            // prints, pure green gives 149 and stays blank.
            const int grey = (299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel)) / 1000;
            if (grey < 128)
                line[x / 8] = char(std::uint8_t(line[x / 8]) | (0x80 >> (x % 8)));
        }
        encoded.lines.append(std::move(line));
    }
    return encoded;
}

} // namespace prentor
