#pragma once

#include "pagepress/page_setup.h"

#include <QByteArray>
#include <QList>
#include <QPageSize>
#include <QRectF>

#include <memory>

class QBuffer;
class QPdfWriter;
class QPainter;

namespace pagepress {

// The standard page of a format (`custom` gives A4). The rolls have no page height: throws
// std::invalid_argument for them.
QPageSize pdfPageSize(PageFormat format);

// Where an image of `imageSize` goes inside `area`: scaled to fit entirely, keeping its aspect
// ratio, and centred.
QRectF fitCentred(QSizeF imageSize, const QRectF &area);

// Writes a PDF page by page: each PNG image becomes one page of the setup's format and
// orientation, fitted and centred inside the margins, kept losslessly. An image is let go as
// soon as its page is written, so only the document grows. Use on one thread at a time.
class PdfAssembler {
public:
    // Throws std::invalid_argument for a roll format or margins that leave no room.
    explicit PdfAssembler(const PageSetup &setup);
    ~PdfAssembler();
    PdfAssembler(const PdfAssembler &) = delete;
    PdfAssembler &operator=(const PdfAssembler &) = delete;

    // Throws std::runtime_error for bytes that are not a PNG image and for a failing writer.
    void addPage(QByteArray png);
    // The document's bytes; throws when no page was added or the writer fails.
    QByteArray finish();

private:
    QByteArray m_document;
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    QRectF m_inside;
    int m_pages = 0;
};

// All images through one PdfAssembler.
QByteArray assemblePdf(QList<QByteArray> images, const PageSetup &setup);

} // namespace pagepress
