#pragma once

#include "pagepress/blank_page.h"
#include "pagepress/capture_timer.h"

#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QSizeF>

#include <chrono>
#include <memory>
#include <optional>

namespace pagepress {

// Renders one page view off screen into an image (and, for fromWidget, encodes it as PNG).
//
// The view is built for the context (its palette, font and locale), laid out at its size hint but
// no larger than the logical size (capture area × scale), painted into an image of that size at
// the pixel ratio `quality` (3 when absent) and captured. A view that took the means of asking to
// be rebuilt (PageContext::rebuildRequester) is given one second after each capture; when it asked
// meanwhile it is laid out, painted and captured again, up to four captures in all, and the last
// image counts. Any other view is captured once, without waiting.
class RenderUI {
public:
    static constexpr int maxCaptures = 4;
    static constexpr std::chrono::milliseconds captureWait{1000};

    // Main thread only. Fails with the error of building, laying out, capturing or encoding; an
    // empty capture is such an error.
    static QFuture<QByteArray> fromWidget(BlankPagePtr view, QObject *context, std::optional<double> quality, QSizeF captureArea,
                                          double scale, std::shared_ptr<CaptureTimer> timer = CaptureTimer::system());
    // The same without the encoding: the page image itself (32-bit, opaque, at the pixel ratio).
    // A `canvas` of the page image's size (RGB32) is drawn on instead of a new image, which spares
    // setting up tens of megabytes of fresh memory a page.
    static QFuture<QImage> captureImage(BlankPagePtr view, QObject *context, std::optional<double> quality, QSizeF captureArea,
                                        double scale, std::shared_ptr<CaptureTimer> timer = CaptureTimer::system(), QImage canvas = {});

    // The size in pixels of the image of a view that fills the whole capture area.
    static QSize fullImageSize(std::optional<double> quality, QSizeF captureArea, double scale);

    // PNG bytes of a page image: 8-bit grey when every pixel is grey (pages of black text and QR
    // codes on white are), full colour otherwise. Throws std::runtime_error when encoding fails.
    static QByteArray encodePng(const QImage &image);
};

} // namespace pagepress
