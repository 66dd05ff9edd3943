/*
 * Turns a page view into an image by building its widget, sizing it and painting it without
 * showing it. A session does the first capture before captureImage returns; only a view that
 * listens for rebuilds goes on from timer callbacks. Errors in these steps end up in the returned
 * future instead of being thrown at the caller. fromWidget adds the PNG encoding as a continuation
 * of the same future.
 */
#include "pagepress/render_ui.h"

#include <QBuffer>
#include <QImageWriter>
#include <QLayout>
#include <QPromise>

#include <cmath>
#include <stdexcept>

namespace pagepress {

namespace {

// Pixels covering a logical length at a pixel ratio (a hair of rounding error does not add a
// whole pixel).
int pixelsFor(double logical, double ratio) { return static_cast<int>(std::ceil(logical * ratio - 1e-6)); }

// One page view from building to its captured image. Keeps itself alive through the callbacks it
// schedules until it has settled its promise.
class CaptureSession : public std::enable_shared_from_this<CaptureSession> {
public:
    // A context that is not a QWidget becomes null here; the view is then built without one and
    // keeps its own palette, font and locale.
    CaptureSession(BlankPagePtr view, QObject *context, double ratio, QSizeF logicalSize, std::shared_ptr<CaptureTimer> timer,
                   QImage canvas)
        : m_view(std::move(view)), m_context(qobject_cast<QWidget *>(context)), m_ratio(ratio), m_logicalSize(logicalSize),
          m_timer(std::move(timer)), m_canvas(std::move(canvas))
    {
    }

    QFuture<QImage> start()
    {
        // Taken first, since the steps below may already settle the promise before this method
        // returns.
        QFuture<QImage> future = m_promise.future();
        m_promise.start();
        guarded([this] {
            // Written as a negation so that NaN is refused too.
            if (!(m_ratio > 0))
                throw std::invalid_argument("page image pixel ratio must be positive");
            // Formats without a height or without any size, such as the rolls and `custom`, end
            // here.
            if (m_logicalSize.isEmpty())
                throw std::invalid_argument("page capture area is empty");
            m_content = m_view->createPageContent(PageContext(m_context, m_requests));
            if (!m_content)
                throw std::runtime_error("page view built no content");
            prepare();
            layOut();
            capture();
        });
        return future;
    }

private:
    // Every entry from outside, start and the timer callback, must run through this: an exception
    // leaving a callback would reach the event loop and the future would never finish.
    template <typename F>
    void guarded(F step)
    {
        try {
            step();
        } catch (...) {
            m_promise.setException(std::current_exception());
            m_promise.finish();
            release();
        }
    }

    void prepare()
    {
        QWidget &content = *m_content;
        content.setAttribute(Qt::WA_DontShowOnScreen);
        if (m_context) {
            content.setPalette(m_context->palette());
            content.setFont(m_context->font());
            content.setLocale(m_context->locale());
        }
        content.setLayoutDirection(Qt::LeftToRight);
        // A widget that is never shown is not polished by itself, and the size hint read next
        // depends on its style and font.
        content.ensurePolished();
    }

    void layOut()
    {
        QWidget &content = *m_content;
        const QSize hint = content.sizeHint();
        // Each side is limited separately. A hint of 700 x 400 in a logical size of 594.3 x 840.51
        // gives 594.3 x 400. The widget is rounded up to 595 x 400, while the image is sized from
        // the unrounded values.
        m_size = hint.isValid() ? QSizeF(std::min<double>(hint.width(), m_logicalSize.width()),
                                         std::min<double>(hint.height(), m_logicalSize.height()))
                                : m_logicalSize;
        content.resize(QSize(static_cast<int>(std::ceil(m_size.width())), static_cast<int>(std::ceil(m_size.height()))));
        // Layouts normally wait for an event before placing children; painting follows at once, so
        // it is forced here.
        if (QLayout *layout = content.layout())
            layout->activate();
    }

    void capture()
    {
        // Cleared before painting, not after, so that a request raised by the painting itself is
        // not lost.
        m_requests->clear();
        const QSize pixels(pixelsFor(m_size.width(), m_ratio), pixelsFor(m_size.height(), m_ratio));
        if (pixels.isEmpty())
            throw std::runtime_error("page view captured no image: its laid-out size is empty");
        const auto fits = [&](const QImage &image) { return image.size() == pixels && image.format() == QImage::Format_RGB32; };
        // The canvas, else the image before (a capture after the first draws over it), else a new
        // image.
        QImage image = std::exchange(m_canvas, QImage());
        if (!fits(image))
            image = std::exchange(m_image, QImage());
        if (!fits(image))
            image = QImage(pixels, QImage::Format_RGB32);
        if (image.isNull())
            throw std::runtime_error("page image of the requested size could not be made");
        // Set before painting so that the widget draws in logical units and fills the larger pixel
        // area.
        image.setDevicePixelRatio(m_ratio);
        // Whatever the view leaves unpainted is paper.
        image.fill(Qt::white);
        // DrawChildren without DrawWindowBackground leaves out the content widget's own
        // background, so the white stays visible behind its children.
        m_content->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        m_image = std::move(image);
        ++m_captures;
        if (!m_requests->isListening()) {
            finish();
            return;
        }
        // Once captureImage has returned, this copy in the callback is what keeps the session
        // alive.
        auto self = shared_from_this();
        m_timer->wait(RenderUI::captureWait, m_content.get(), [self] { self->guarded([&] { self->afterWait(); }); });
    }

    void afterWait()
    {
        if (!m_requests->isRequested()) {
            finish();
            return;
        }
        layOut();
        // The count already includes the capture just waited for, so after the fourth a further
        // request no longer leads to painting and the fourth image is delivered.
        if (m_captures < RenderUI::maxCaptures)
            capture();
        else
            finish();
    }

    void finish()
    {
        if (m_image.isNull())
            throw std::runtime_error("page capture holds no image data");
        // Moved out before release, which clears `m_image`. The promise is finished last, when the
        // session holds nothing more that a continuation could meet.
        QImage image = std::exchange(m_image, QImage());
        release();
        m_promise.addResult(std::move(image));
        m_promise.finish();
    }

    void release()
    {
        m_canvas = QImage();
        m_image = QImage();
        // Deleted from the event loop: the session may be inside a callback of the content.
        if (m_content)
            m_content.release()->deleteLater();
    }

    BlankPagePtr m_view;
    QPointer<QWidget> m_context;
    double m_ratio;
    QSizeF m_logicalSize;
    std::shared_ptr<CaptureTimer> m_timer;
    std::shared_ptr<RebuildRequests> m_requests = std::make_shared<RebuildRequests>();
    std::unique_ptr<QWidget> m_content;
    QSizeF m_size;
    QImage m_canvas;
    QImage m_image;
    int m_captures = 0;
    QPromise<QImage> m_promise;
};

} // namespace

QFuture<QImage> RenderUI::captureImage(BlankPagePtr view, QObject *context, std::optional<double> quality, QSizeF captureArea,
                                       double scale, std::shared_ptr<CaptureTimer> timer, QImage canvas)
{
    // The scale enlarges the area the view is laid out in, the ratio only the pixels: scale 2 with
    // ratio 3 gives 6 pixels per unit of the capture area.
    auto session = std::make_shared<CaptureSession>(std::move(view), context, quality.value_or(3), captureArea * scale,
                                                    timer ? std::move(timer) : CaptureTimer::system(), std::move(canvas));
    return session->start();
}

QSize RenderUI::fullImageSize(std::optional<double> quality, QSizeF captureArea, double scale)
{
    const double ratio = quality.value_or(3);
    return QSize(pixelsFor(captureArea.width() * scale, ratio), pixelsFor(captureArea.height() * scale, ratio));
}

QFuture<QByteArray> RenderUI::fromWidget(BlankPagePtr view, QObject *context, std::optional<double> quality, QSizeF captureArea,
                                         double scale, std::shared_ptr<CaptureTimer> timer)
{
    // If the capture fails, the continuation is skipped and its error passes on to the returned
    // future.
    return captureImage(std::move(view), context, quality, captureArea, scale, std::move(timer)).then([](const QImage &image) {
        return encodePng(image);
    });
}

QByteArray RenderUI::encodePng(const QImage &image)
{
    if (image.isNull())
        throw std::runtime_error("page capture holds no image data");
    // Grey pages are stored with one byte per pixel instead of four, without changing any value.
    const QImage encoded = image.allGray() ? image.convertToFormat(QImage::Format_Grayscale8) : image;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // The PNG only carries the page to the PDF writer: the fastest compression will do.
    writer.setQuality(80);
    if (!writer.write(encoded))
        throw std::runtime_error("page image could not be encoded as PNG: " + writer.errorString().toStdString());
    return bytes;
}

} // namespace pagepress
