#include "pagepress/page_press.h"

#include "pagepress/pdf_assembly.h"
#include "pagepress/render_ui.h"

#include <QCoreApplication>
#include <QPromise>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>

namespace pagepress {

namespace {

const QString kImages = QStringLiteral("images");
const QString kSetup = QStringLiteral("setup");

QObject *mainThread() { return QCoreApplication::instance(); }

// One document on its way: renders the pages one by one, then has them assembled. Keeps itself
// alive through its scheduled steps until its promise is settled.
class PressRun : public std::enable_shared_from_this<PressRun> {
public:
    PressRun(QList<BlankPagePtr> pages, PageSetup setup, PagePress::Progress progress, std::shared_ptr<CaptureTimer> timer)
        : m_pages(std::move(pages)), m_setup(std::move(setup)), m_progress(std::move(progress)), m_timer(std::move(timer))
    {
    }

    QFuture<QByteArray> start()
    {
        QFuture<QByteArray> future = m_promise.future();
        m_promise.start();
        if (!mainThread() || QThread::currentThread() != mainThread()->thread()) {
            fail(std::make_exception_ptr(std::logic_error("page views are rendered on the main thread only")));
        } else if (m_pages.isEmpty()) {
            fail(std::make_exception_ptr(std::invalid_argument("a PDF document needs at least one page")));
        } else if (m_setup.logicalSize().isEmpty()) {
            fail(std::make_exception_ptr(std::invalid_argument("the capture area of this page format is empty; no page can be captured")));
        } else {
            m_images.reserve(m_pages.size());
            // Even the first page waits for the event loop: the call itself only starts the work.
            auto self = shared_from_this();
            QMetaObject::invokeMethod(mainThread(), [self] { self->renderNext(); }, Qt::QueuedConnection);
        }
        return future;
    }

private:
    void renderNext()
    {
        if (m_images.size() == m_pages.size()) {
            assemble();
            return;
        }
        auto self = shared_from_this();
        // The page is let go as soon as its image is taken.
        BlankPagePtr page = std::exchange(m_pages[m_images.size()], nullptr);
        RenderUI::fromWidget(std::move(page), m_setup.context, m_setup.quality, m_setup.captureArea(), m_setup.scale, m_timer)
            .then(mainThread(), [self](QFuture<QByteArray> done) {
                try {
                    self->m_images.append(done.result());
                } catch (...) {
                    self->fail(std::current_exception());
                    return;
                }
                if (self->m_progress)
                    self->m_progress(static_cast<int>(self->m_images.size()), static_cast<int>(self->m_pages.size()));
                // The next page starts in a turn of its own, so that the event loop runs in between.
                QMetaObject::invokeMethod(mainThread(), [self] { self->renderNext(); }, Qt::QueuedConnection);
            });
    }

    void assemble()
    {
        if (m_setup.renderMode == PDFRenderMode::normal) {
            try {
                m_promise.addResult(PagePress::generateSyncPDF(std::exchange(m_images, {}), m_setup));
                m_promise.finish();
            } catch (...) {
                fail(std::current_exception());
            }
            return;
        }
        QVariantMap message{{kImages, QVariant::fromValue(std::exchange(m_images, {}))}, {kSetup, m_setup.toMap()}};
        auto self = shared_from_this();
        QtConcurrent::run([message = std::move(message)]() mutable { return PagePress::generatePDF(std::move(message)); })
            .then(mainThread(), [self](QFuture<QByteArray> done) {
                try {
                    self->m_promise.addResult(done.result());
                    self->m_promise.finish();
                } catch (...) {
                    self->fail(std::current_exception());
                }
            });
    }

    void fail(std::exception_ptr error)
    {
        m_images.clear();
        m_promise.setException(error);
        m_promise.finish();
    }

    QList<BlankPagePtr> m_pages;
    PageSetup m_setup;
    PagePress::Progress m_progress;
    std::shared_ptr<CaptureTimer> m_timer;
    QList<QByteArray> m_images;
    QPromise<QByteArray> m_promise;
};

} // namespace

QFuture<QByteArray> PagePress::createMultiPagePDF(QList<BlankPagePtr> pages, const PageSetup &setup, Progress onProgress) const
{
    return std::make_shared<PressRun>(std::move(pages), setup, std::move(onProgress), m_timer)->start();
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
