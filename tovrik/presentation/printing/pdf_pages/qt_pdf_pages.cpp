#include "tovrik/presentation/printing/pdf_pages/qt_pdf_pages.h"

#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>

namespace tovrik {

QtPdfPages::QtPdfPages(int pageSpacing) : m_view(new QPdfView), m_document(new QPdfDocument)
{
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->setPageSpacing(pageSpacing);
    m_view->setFrameShape(QFrame::NoFrame);
}

QtPdfPages::~QtPdfPages()
{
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
    if (m_view->zoomMode() == QPdfView::ZoomMode::Custom || m_document->pageCount() == 0)
        return m_view->zoomFactor();
    // Fitted to the width: what the view scales the first page to.
    const QMargins margins = m_view->documentMargins();
    const qreal pageWidth = m_document->pagePointSize(0).width() * m_view->logicalDpiX() / 72.0;
    return pageWidth > 0 ? (m_view->viewport()->width() - margins.left() - margins.right()) / pageWidth : 1;
}

void QtPdfPages::setZoom(qreal zoom)
{
    m_view->setZoomMode(QPdfView::ZoomMode::Custom);
    m_view->setZoomFactor(zoom);
}

void QtPdfPages::setMargins(const QMargins &margins)
{
    m_view->setDocumentMargins(margins);
}

} // namespace tovrik

tovrik::PdfPages *ordova_open_pdf_pages(int pageSpacing)
{
    return new tovrik::QtPdfPages(pageSpacing);
}
