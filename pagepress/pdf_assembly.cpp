#include "pagepress/pdf_assembly.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <stdexcept>

namespace pagepress {

QPageSize pdfPageSize(PageFormat format)
{
    switch (format) {
    case PageFormat::a3:
        return QPageSize(QPageSize::A3);
    case PageFormat::a4:
    case PageFormat::custom:
        return QPageSize(QPageSize::A4);
    case PageFormat::a5:
        return QPageSize(QPageSize::A5);
    case PageFormat::a6:
        return QPageSize(QPageSize::A6);
    case PageFormat::letter:
        return QPageSize(QPageSize::Letter);
    case PageFormat::legal:
        return QPageSize(QPageSize::Legal);
    case PageFormat::roll57:
    case PageFormat::roll80:
        break;
    }
    throw std::invalid_argument("a roll has no page height; it cannot hold PDF pages");
}

QRectF fitCentred(QSizeF imageSize, const QRectF &area)
{
    const QSizeF fitted = imageSize.scaled(area.size(), Qt::KeepAspectRatio);
    return QRectF(area.x() + (area.width() - fitted.width()) / 2, area.y() + (area.height() - fitted.height()) / 2,
                  fitted.width(), fitted.height());
}

PdfAssembler::PdfAssembler(const PageSetup &setup)
{
    // The writer's own margins stay 0: painting starts at the page's corner, and the images are
    // placed inside the setup's margins here.
    const QPageLayout layout(pdfPageSize(setup.pageFormat),
                             setup.orientation == DocumentOrientation::landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(), QPageLayout::Point);
    // The page as the document records it (the writer's page boxes are whole points).
    const QRectF page = layout.fullRectPoints();
    m_inside = page.adjusted(setup.margins, setup.margins, -setup.margins, -setup.margins);
    if (setup.margins < 0 || m_inside.width() <= 0 || m_inside.height() <= 0)
        throw std::invalid_argument("the page margins leave no room for a page image");
    // One growing buffer: past a few megabytes the allocator maps it on its own and grows it in
    // place, so the document is never held twice.
    m_buffer = std::make_unique<QBuffer>(&m_document);
    m_buffer->open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(m_buffer.get());
    m_writer->setCreator(QStringLiteral("Ordova"));
    // One painter unit is one point.
    m_writer->setResolution(72);
    if (!m_writer->setPageLayout(layout))
        throw std::runtime_error("the PDF writer refused the page layout");
    m_painter = std::make_unique<QPainter>();
}

PdfAssembler::~PdfAssembler()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

void PdfAssembler::addPage(QByteArray png)
{
    QImage image = QImage::fromData(png, "PNG");
    png = QByteArray();
    if (image.isNull())
        throw std::runtime_error("page image " + std::to_string(m_pages + 1) + " is not a PNG image");
    if (m_pages == 0) {
        if (!m_painter->begin(m_writer.get()))
            throw std::runtime_error("the PDF writer could not start the document");
        // Pages of QR codes and small text keep every pixel: no JPEG.
        m_painter->setRenderHint(QPainter::LosslessImageRendering);
    } else if (!m_writer->newPage()) {
        throw std::runtime_error("the PDF writer could not add a page");
    }
    m_painter->drawImage(fitCentred(image.size(), m_inside), image);
    ++m_pages;
}

QByteArray PdfAssembler::finish()
{
    if (m_pages == 0)
        throw std::invalid_argument("a PDF document needs at least one page");
    if (!m_painter->end())
        throw std::runtime_error("the PDF writer could not finish the document");
    m_writer.reset();
    m_buffer.reset();
    return std::exchange(m_document, QByteArray());
}

QByteArray assemblePdf(QList<QByteArray> images, const PageSetup &setup)
{
    PdfAssembler assembler(setup);
    for (QByteArray &image : images)
        assembler.addPage(std::exchange(image, QByteArray()));
    return assembler.finish();
}

} // namespace pagepress
