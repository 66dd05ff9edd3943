#include "pagepress/page_press.h"

#include "pagepress/pdf_assembly.h"
#include "pagepress/render_ui.h"

#include "foundation/futures.h"

#include <QPromise>
#include <QThread>
#include <QThreadPool>

#include <stdexcept>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pagepress {

namespace {

const QString kImages = QStringLiteral("images");
const QString kSetup = QStringLiteral("setup");

// Pages rendered ahead of the worker at most; rendering waits for it beyond that, so that the
// page images waiting for their page stay few, whatever the document's length.
constexpr qsizetype kPagesAhead = 2;

// Every page passes through buffers of tens of megabytes (the page image, its PNG, the writer's
// copy) that the allocator keeps once freed, in holes between the document's pieces; over hundreds
// of pages these add up. Handing the free pages back after each page keeps the memory at the
// document and the pages in flight.
void releaseFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// The worker's side of an isolated assembly: it is handed the setup's map and then each page's
// PNG bytes, and owns everything it makes from them. Its tasks run one at a time, in order; each
// reports back to the main thread by a posted call (no future is chained on the worker's work).
class IsolatedAssembly {
public:
    // `placed` hears, on the main thread, that a page is in the document (or why it is not);
    // `finished` hears the document's bytes (or why there are none).
    IsolatedAssembly(QVariantMap setup, std::function<void(std::exception_ptr)> placed,
                     std::function<void(QByteArray, std::exception_ptr)> finished)
        : m_setup(std::move(setup)), m_placed(std::move(placed)), m_finished(std::move(finished))
    {
        m_pool.setMaxThreadCount(1);
    }
    ~IsolatedAssembly() { m_pool.waitForDone(); }

    void addPage(QByteArray png)
    {
        m_pool.start([this, png = std::move(png)]() mutable {
            std::exception_ptr error;
            try {
                if (!m_assembler)
                    m_assembler = std::make_unique<PdfAssembler>(PageSetup::fromMap(m_setup));
                m_assembler->addPage(std::move(png));
            } catch (...) {
                error = std::current_exception();
            }
            QMetaObject::invokeMethod(foundation::mainThreadContext(), [placed = m_placed, error] { placed(error); }, Qt::QueuedConnection);
        });
    }
    void finish()
    {
        m_pool.start([this] {
            QByteArray document;
            std::exception_ptr error;
            try {
                if (!m_assembler)
                    throw std::invalid_argument("a PDF document needs at least one page");
                document = m_assembler->finish();
                m_assembler.reset();
            } catch (...) {
                error = std::current_exception();
            }
            QMetaObject::invokeMethod(
                foundation::mainThreadContext(),
                [finished = m_finished, document = std::move(document), error]() mutable { finished(std::move(document), error); },
                Qt::QueuedConnection);
        });
    }

private:
    QVariantMap m_setup;
    std::function<void(std::exception_ptr)> m_placed;
    std::function<void(QByteArray, std::exception_ptr)> m_finished;
    std::unique_ptr<PdfAssembler> m_assembler;
    QThreadPool m_pool;
};

// One document on its way: renders the pages one by one on the main thread and hands each image
// to the assembly as soon as it is encoded. Keeps itself alive through its scheduled steps until
// its promise is settled.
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
        try {
            if (QObject *main = foundation::mainThreadContext(); !main || QThread::currentThread() != main->thread())
                throw std::logic_error("page views are rendered on the main thread only");
            if (m_pages.isEmpty())
                throw std::invalid_argument("a PDF document needs at least one page");
            if (m_setup.logicalSize().isEmpty())
                throw std::invalid_argument("the capture area of this page format is empty; no page can be captured");
            if (m_setup.renderMode == PDFRenderMode::isolated) {
                auto self = shared_from_this();
                m_isolated = std::make_unique<IsolatedAssembly>(
                    m_setup.toMap(), [self](std::exception_ptr error) { self->placed(error); },
                    [self](QByteArray document, std::exception_ptr error) { self->finished(std::move(document), error); });
            } else {
                m_local = std::make_unique<PdfAssembler>(m_setup);
            }
        } catch (...) {
            fail(std::current_exception());
            return future;
        }
        // Even the first page waits for the event loop: the call itself only starts the work.
        next();
        return future;
    }

private:
    // The next step in a turn of the event loop of its own, unless the worker is too far behind
    // (then the next placed page resumes).
    void next()
    {
        if (m_settled)
            return;
        if (m_isolated && m_done - m_placed >= kPagesAhead) {
            m_waiting = true;
            return;
        }
        auto self = shared_from_this();
        QMetaObject::invokeMethod(
            foundation::mainThreadContext(),
            [self] {
                if (self->m_settled)
                    return;
                if (self->m_done < self->m_pages.size())
                    self->renderPage();
                else
                    self->finish();
            },
            Qt::QueuedConnection);
    }

    void renderPage()
    {
        auto self = shared_from_this();
        // The page is let go as soon as its image is taken.
        BlankPagePtr page = std::exchange(m_pages[m_done], nullptr);
        RenderUI::fromWidget(std::move(page), m_setup.context, m_setup.quality, m_setup.captureArea(), m_setup.scale, m_timer)
            .then(foundation::mainThreadContext(), [self](QFuture<QByteArray> rendered) {
                try {
                    QByteArray png = rendered.result();
                    rendered = QFuture<QByteArray>();
                    if (self->m_isolated)
                        self->m_isolated->addPage(std::move(png));
                    else
                        self->m_local->addPage(std::move(png));
                } catch (...) {
                    self->fail(std::current_exception());
                    return;
                }
                ++self->m_done;
                releaseFreedMemory();
                if (self->m_progress)
                    self->m_progress(static_cast<int>(self->m_done), static_cast<int>(self->m_pages.size()));
                self->next();
            });
    }

    void placed(std::exception_ptr error)
    {
        if (error) {
            fail(error);
            return;
        }
        ++m_placed;
        if (std::exchange(m_waiting, false))
            next();
    }

    void finish()
    {
        if (m_isolated) {
            m_isolated->finish();
            return;
        }
        QByteArray document;
        try {
            document = m_local->finish();
        } catch (...) {
            fail(std::current_exception());
            return;
        }
        finished(std::move(document), nullptr);
    }

    void finished(QByteArray document, std::exception_ptr error)
    {
        if (error) {
            fail(error);
        } else if (!m_settled) {
            m_settled = true;
            m_promise.addResult(std::move(document));
            m_promise.finish();
        }
        release();
    }

    void fail(std::exception_ptr error)
    {
        if (!m_settled) {
            m_settled = true;
            m_promise.setException(error);
            m_promise.finish();
        }
        release();
    }

    // The assembly's callbacks hold this run; letting go of the assembly (after its last task)
    // lets the run go too.
    void release()
    {
        m_local.reset();
        m_isolated.reset();
    }

    QList<BlankPagePtr> m_pages;
    PageSetup m_setup;
    PagePress::Progress m_progress;
    std::shared_ptr<CaptureTimer> m_timer;
    std::unique_ptr<IsolatedAssembly> m_isolated;
    std::unique_ptr<PdfAssembler> m_local;
    qsizetype m_done = 0;   // pages rendered and handed on
    qsizetype m_placed = 0; // pages the worker has put into the document
    bool m_waiting = false;
    bool m_settled = false;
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
