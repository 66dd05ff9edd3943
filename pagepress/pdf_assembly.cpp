#include "pagepress/pdf_assembly.h"

#include <QIODevice>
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

// Where the writer puts the document: pieces of 1 MiB, joined once at the end. A growing single
// buffer would copy itself at every doubling and for a moment take twice the document's room.
class PdfAssembler::ChunkedOutput final : public QIODevice {
public:
    static constexpr qsizetype chunkSize = 1 << 20;

    // Joins the pieces, letting each go once copied.
    QByteArray take()
    {
        QByteArray all;
        all.reserve(m_size);
        for (QByteArray &chunk : m_chunks)
            all.append(std::exchange(chunk, QByteArray()));
        m_chunks.clear();
        m_size = 0;
        return all;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        qint64 left = length;
        while (left > 0) {
            if (m_chunks.isEmpty() || m_chunks.last().size() == chunkSize) {
                m_chunks.append(QByteArray());
                m_chunks.last().reserve(chunkSize);
            }
            const qint64 part = std::min<qint64>(left, chunkSize - m_chunks.last().size());
            m_chunks.last().append(data, part);
            data += part;
            left -= part;
        }
        m_size += length;
        return length;
    }

public:
    // Written in order only: the writer never goes back.
    bool seek(qint64 position) override { return position == m_size && QIODevice::seek(position); }
    qint64 size() const override { return m_size; }

private:
    QList<QByteArray> m_chunks;
    qint64 m_size = 0;
};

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
    m_output = std::make_unique<ChunkedOutput>();
    m_output->open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(m_output.get());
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
    return m_output->take();
}

QByteArray assemblePdf(QList<QByteArray> images, const PageSetup &setup)
{
    PdfAssembler assembler(setup);
    for (QByteArray &image : images)
        assembler.addPage(std::exchange(image, QByteArray()));
    return assembler.finish();
}

} // namespace pagepress
