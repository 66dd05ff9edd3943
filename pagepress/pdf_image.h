#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

namespace pagepress {

// One page image as a PDF stores it: its pixels as 8-bit RGB, deflated. Making it is the costly
// part of a page (an A4 page at pixel ratio 4 is 24 MB to compress) and needs nothing but the
// image, so several pages are made at once on any threads; the document then only copies it in.
struct PdfImage {
    int width = 0;
    int height = 0;
    QByteArray deflated;

    // Pixels with transparency are placed on white paper first. Throws std::runtime_error for an
    // empty image and when compressing fails.
    static PdfImage fromImage(const QImage &image);
};

// `data` compressed as zlib does by default, as a PDF stream with /FlateDecode holds it.
QByteArray deflated(QByteArrayView data);

} // namespace pagepress
