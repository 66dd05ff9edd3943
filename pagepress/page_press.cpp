#include "pagepress/page_press.h"

#include "pagepress/page_queue.h"
#include "pagepress/pdf_assembly.h"
#include "pagepress/render_ui.h"

#include "foundation/futures.h"

#include <QPromise>
#include <QThread>
#include <QThreadPool>

#include <stdexcept>


namespace pagepress {

namespace {

const QString kImages = QStringLiteral("images");
const QString kSetup = QStringLiteral("setup");

class EncoderPool : public QThreadPool {
public:
    EncoderPool() { setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1)); }
};

QThreadPool *sharedEncoders()
{
    static EncoderPool pool;
    return &pool;
}

// One document on its way, on the main thread: draws the pages one by one, each in a turn of the
// event loop of its own, and hands each image to the page queue. Keeps itself alive until its
// promise is settled; the encoders hold only the queue and reach the run through a weak pointer,
// so the run and what it holds (the caller's progress callback among them) end on the main thread.
class PressRun : public std::enable_shared_from_this<PressRun> {
public:
    PressRun(QList<BlankPagePtr> pages, PageSetup setup, PagePress::Progress progress, std::shared_ptr<CaptureTimer> timer,
             QThreadPool *encoders)
        : m_pages(std::move(pages)), m_setup(std::move(setup)), m_progress(std::move(progress)), m_timer(std::move(timer)),
          m_encoders(m_setup.renderMode == PDFRenderMode::isolated ? encoders : nullptr),
          m_window(m_encoders ? m_encoders->maxThreadCount() : 1), m_forScreen(!m_setup.context.isNull())
    {
    }

    QFuture<QByteArray> start()
    {
        QFuture<QByteArray> future = m_promise.future();
        m_promise.start();
        m_keepAlive = shared_from_this();
        try {
            if (QObject *main = foundation::mainThreadContext(); !main || QThread::currentThread() != main->thread())
                throw std::logic_error("page views are rendered on the main thread only");
            if (m_pages.isEmpty())
                throw std::invalid_argument("a PDF document needs at least one page");
            if (m_setup.logicalSize().isEmpty())
                throw std::invalid_argument("the capture area of this page format is empty; no page can be captured");
            std::weak_ptr<PressRun> run = m_keepAlive;
            m_queue = std::make_shared<PageQueue>(PdfAssembler(m_setup), [run](qsizetype written, QImage spent, std::exception_ptr error) {
                QMetaObject::invokeMethod(
                    foundation::mainThreadContext(),
                    [run, written, spent = std::move(spent), error]() mutable {
                        if (const auto alive = run.lock())
                            alive->encoded(written, std::move(spent), error);
                    },
                    Qt::QueuedConnection);
            });
            if (m_encoders)
                prepareCanvases(run);
        } catch (...) {
            fail(std::current_exception());
            return future;
        }
        // Even the first page waits for the event loop: the call itself only starts the work.
        next();
        return future;
    }

private:
    // What comes next: the next page drawn in a turn of the event loop of its own, unless a page
    // is being drawn, the window of pages on their way is full, or the next page's image is still
    // on its way back (then what arrives resumes); the document once every page is in it.
    void next()
    {
        if (m_settled || m_drawing)
            return;
        if (stopIfCalledOff())
            return;
        if (m_drawn == m_pages.size()) {
            if (m_written == m_pages.size())
                complete();
            return;
        }
        if (m_drawn - m_written >= m_window)
            return;
        // Only the first page's image is made here; the others come from the encoders.
        if (m_spares.isEmpty() && m_drawn > 0 && (m_canvasesComing > 0 || m_drawn > m_written))
            return;
        m_drawing = true;
        QMetaObject::invokeMethod(foundation::mainThreadContext(), [self = shared_from_this()] { self->draw(); }, Qt::QueuedConnection);
    }

    // The images of the pages after the first, made blank on the encoders while the first is
    // drawn: allocating and first touching tens of megabytes takes long enough to hold up drawing.
    // They then go round: an encoder gives each back once its page is encoded (see encoded()).
    void prepareCanvases(const std::weak_ptr<PressRun> &run)
    {
        const QSize size = RenderUI::fullImageSize(m_setup.quality, m_setup.captureArea(), m_setup.scale);
        m_canvasesComing = std::min(m_window, m_pages.size() - 1);
        for (qsizetype i = 0; i < m_canvasesComing; ++i) {
            m_encoders->start([run, size] {
                QImage canvas(size, QImage::Format_RGB32);
                canvas.fill(Qt::white);
                QMetaObject::invokeMethod(
                    foundation::mainThreadContext(),
                    [run, canvas = std::move(canvas)]() mutable {
                        if (const auto alive = run.lock())
                            alive->canvasReady(std::move(canvas));
                    },
                    Qt::QueuedConnection);
            });
        }
    }

    void canvasReady(QImage canvas)
    {
        --m_canvasesComing;
        keepSpare(std::move(canvas));
        next();
    }

    void keepSpare(QImage image)
    {
        if (!m_settled && m_spares.size() <= m_window)
            m_spares.append(std::move(image));
    }

    void draw()
    {
        if (m_settled || stopIfCalledOff())
            return;
        // The page is let go as soon as its image is taken.
        BlankPagePtr page = std::exchange(m_pages[m_drawn], nullptr);
        QImage canvas = m_spares.isEmpty() ? QImage() : m_spares.takeLast();
        RenderUI::captureImage(std::move(page), m_setup.context, m_setup.quality, m_setup.captureArea(), m_setup.scale, m_timer,
                               std::move(canvas))
            .then(foundation::mainThreadContext(), [self = shared_from_this()](QFuture<QImage> captured) { self->drawn(std::move(captured)); });
    }

    void drawn(QFuture<QImage> captured)
    {
        m_drawing = false;
        if (m_settled || stopIfCalledOff())
            return;
        QImage image;
        try {
            image = captured.result();
        } catch (...) {
            fail(std::current_exception());
            return;
        }
        captured = QFuture<QImage>();
        const qsizetype index = m_drawn++;
        if (m_encoders)
            m_encoders->start([queue = m_queue, index, image = std::move(image)]() mutable { queue->encode(index, std::move(image)); });
        else
            m_queue->encode(index, std::move(image));
        if (m_progress)
            m_progress(static_cast<int>(m_drawn), static_cast<int>(m_pages.size()));
        next();
    }

    // The page queue's report: `written` pages are in the document, or `error` ended it. The spent
    // page image is drawn over for a later page, where a fresh one a page would cost setting up
    // tens of megabytes of new memory each time.
    void encoded(qsizetype written, QImage spent, std::exception_ptr error)
    {
        if (m_settled)
            return;
        if (error) {
            fail(error);
            return;
        }
        keepSpare(std::move(spent));
        m_written = std::max(m_written, written);
        next();
    }

    // Whether the document was called off: its future cancelled, or the screen it was drawn for
    // gone. Then the run fails, so that no caller takes what was made for a whole document.
    bool stopIfCalledOff()
    {
        if (!m_promise.isCanceled() && !(m_forScreen && m_setup.context.isNull()))
            return false;
        fail(std::make_exception_ptr(std::runtime_error("the document was called off before all its pages were made")));
        return true;
    }

    void complete()
    {
        QByteArray document;
        try {
            document = m_queue->finish();
        } catch (...) {
            fail(std::current_exception());
            return;
        }
        const auto self = settle();
        m_promise.addResult(std::move(document));
        m_promise.finish();
    }

    void fail(std::exception_ptr error)
    {
        if (m_settled)
            return;
        const auto self = settle();
        m_promise.setException(error);
        m_promise.finish();
    }

    // Stops the queue and lets go of the pages; the caller holds the returned run until it has
    // settled the promise.
    std::shared_ptr<PressRun> settle()
    {
        m_settled = true;
        if (m_queue)
            m_queue->stop();
        m_queue.reset();
        m_pages.fill(nullptr);
        m_spares.clear();
        return std::move(m_keepAlive);
    }

    QList<BlankPagePtr> m_pages;
    PageSetup m_setup;
    PagePress::Progress m_progress;
    std::shared_ptr<CaptureTimer> m_timer;
    QThreadPool *m_encoders;
    qsizetype m_window;
    bool m_forScreen;
    std::shared_ptr<PressRun> m_keepAlive;
    std::shared_ptr<PageQueue> m_queue;
    QList<QImage> m_spares;
    qsizetype m_canvasesComing = 0;
    qsizetype m_drawn = 0;   // pages drawn and handed to the queue
    qsizetype m_written = 0; // pages in the document
    bool m_drawing = false;
    bool m_settled = false;
    QPromise<QByteArray> m_promise;
};

} // namespace

QFuture<QByteArray> PagePress::createMultiPagePDF(QList<BlankPagePtr> pages, const PageSetup &setup, Progress onProgress) const
{
    return std::make_shared<PressRun>(std::move(pages), setup, std::move(onProgress), m_timer, m_encoders ? m_encoders : sharedEncoders())
        ->start();
}

QByteArray PagePress::generatePDF(QVariantMap message)
{
    QVariant images = message.take(kImages);
    if (!images.canConvert<QList<QByteArray>>())
        throw std::invalid_argument("the worker message holds no page images");
    const PageSetup setup = PageSetup::fromMap(message.value(kSetup).toMap());
    QList<QByteArray> list = images.value<QList<QByteArray>>();
    images = QVariant();
    return assemblePdf(std::move(list), setup);
}

QByteArray PagePress::generateSyncPDF(QList<QByteArray> images, const PageSetup &setup)
{
    return assemblePdf(std::move(images), setup);
}

} // namespace pagepress
