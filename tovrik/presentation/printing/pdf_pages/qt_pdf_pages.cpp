#include "tovrik/presentation/printing/pdf_pages/qt_pdf_pages.h"

#include <QEvent>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>

#include <algorithm>

namespace tovrik {

// Lives on the view's viewport and fits the page again each time the viewport changes size.
class QtPdfPages::Fitting final : public QObject {
public:
    Fitting(QtPdfPages *pages, QWidget *viewport) : QObject(viewport), m_pages(pages) { viewport->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            m_pages->fit();
        return false;
    }

private:
    QtPdfPages *m_pages;
};

QtPdfPages::QtPdfPages(int pageSpacing) : m_view(new QPdfView), m_document(new QPdfDocument)
{
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    // The view's own fitting (to the width or to the viewport) leaves the margins out, and the
    // bottom margin keeps the page clear of the floating button: the page is fitted here.
    m_view->setZoomMode(QPdfView::ZoomMode::Custom);
    m_view->setPageSpacing(pageSpacing);
    m_view->setFrameShape(QFrame::NoFrame);
    m_fitting = new Fitting(this, m_view->viewport());
}

QtPdfPages::~QtPdfPages()
{
    delete m_fitting.data();
    // The view lets go of the document before the document goes; the view may have gone with
    // the tree it was placed in.
    if (m_view) {
        m_view->setDocument(nullptr);
        delete m_view.data();
    }
    delete m_document;
}

QAbstractScrollArea *QtPdfPages::area() const
{
    return m_view.data();
}

bool QtPdfPages::open(const QString &file)
{
    if (m_document->load(file) != QPdfDocument::Error::None || m_document->pageCount() == 0)
        return false;
    m_view->setDocument(m_document);
    fit();
    m_view->pageNavigator()->jump(0, {}, 0);
    return true;
}

int QtPdfPages::pageCount() const
{
    return m_document->pageCount();
}

int QtPdfPages::currentPage() const
{
    return m_view->pageNavigator()->currentPage();
}

bool QtPdfPages::showsAllPages() const
{
    return m_view->pageMode() == QPdfView::PageMode::MultiPage;
}

qreal QtPdfPages::zoom() const
{
    return m_view->zoomFactor();
}

void QtPdfPages::setZoom(qreal zoom)
{
    delete m_fitting.data();
    m_view->setZoomFactor(zoom);
}

void QtPdfPages::setMargins(const QMargins &margins)
{
    m_view->setDocumentMargins(margins);
    fit();
}

qreal QtPdfPages::fittedZoom() const
{
    if (m_document->pageCount() == 0)
        return m_view->zoomFactor();
    // Zoom 1 shows a point as a pixel at 72 dots per inch.
    const QSizeF page = m_document->pagePointSize(0) * (m_view->logicalDpiX() / 72.0);
    const QMargins margins = m_view->documentMargins();
    const QSize viewport = m_view->viewport()->size();
    const qreal width = viewport.width() - margins.left() - margins.right();
    const qreal height = viewport.height() - margins.top() - margins.bottom();
    if (page.isEmpty() || width <= 0 || height <= 0)
        return m_view->zoomFactor();
    return std::min(width / page.width(), height / page.height());
}

void QtPdfPages::fit()
{
    if (m_fitting && m_view)
        m_view->setZoomFactor(fittedZoom());
}

} // namespace tovrik

tovrik::PdfPages *ordova_open_pdf_pages(int pageSpacing)
{
    return new tovrik::QtPdfPages(pageSpacing);
}
