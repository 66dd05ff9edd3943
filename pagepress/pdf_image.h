#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

namespace pagepress {

// One page image as a PDF stores it, losslessly: 8-bit grey samples when every pixel is grey (a
// page of black text and QR codes on white is), 8-bit RGB otherwise; run-length encoded, then
// deflated (/Filter [/FlateDecode /RunLengthDecode]). A page is mostly paper: the run-length
// pass takes it at about the speed of reading it, where deflating the raw pixels would take
// several times longer than drawing them. Making it needs nothing but the image, so several
// pages are made at once on any threads; the document then only copies it in.
struct PdfImage {
    int width = 0;
    int height = 0;
    bool grey = false;
    QByteArray encoded;

    // Pixels with transparency are placed on white paper first. Throws std::runtime_error for an
    // empty image and when compressing fails.
    static PdfImage fromImage(const QImage &image);
};

// `data` compressed as zlib does by default, as a PDF stream with /FlateDecode holds it.
QByteArray deflated(QByteArrayView data);

} // namespace pagepress
