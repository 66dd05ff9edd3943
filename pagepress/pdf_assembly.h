#pragma once

#include "pagepress/page_setup.h"
#include "pagepress/pdf_image.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPageSize>
#include <QRectF>

namespace pagepress {

// The standard page of a format (`custom` gives A4). The rolls have no page height: throws
// std::invalid_argument for them.
QPageSize pdfPageSize(PageFormat format);

// Where an image of `imageSize` goes inside `area`: scaled to fit entirely, keeping its aspect
// ratio, and centred.
QRectF fitCentred(QSizeF imageSize, const QRectF &area);

// Writes a PDF page by page: each image becomes one page of the setup's format and orientation,
// fitted and centred inside the margins, kept losslessly. The images come already encoded
// (PdfImage), so that they can be encoded elsewhere and several at once; the rest is written as
// Qt's PDF writer writes such pages (the same objects, numbers and drawing). An image is let go
// as soon as its page is written, so only the document grows. Use on one thread at a time.
class PdfAssembler {
public:
    // Throws std::invalid_argument for a roll format or margins that leave no room. The document
    // records `created` as its creation date.
    explicit PdfAssembler(const PageSetup &setup, const QDateTime &created = QDateTime::currentDateTime());

    void addPage(PdfImage image);
    // A PNG image; throws std::runtime_error for bytes that are not one.
    void addPage(QByteArray png);
    int pages() const { return static_cast<int>(m_pageObjects.size()); }
    // The document's bytes; throws when no page was added.
    QByteArray finish();

private:
    int reserveObject() { return ++m_lastObject; }
    void beginObject(int object);
    void writeStream(int object, int lengthObject, QByteArrayView dictionary, QByteArrayView filter, QByteArrayView data);

    QByteArray m_document;
    // Where each object starts in the document, by its number (0 is the free head of the table).
    QList<qsizetype> m_offsets{0};
    int m_lastObject = 0;
    QList<int> m_pageObjects;
    QSizeF m_page;
    QRectF m_inside;
};

// All PNG images through one PdfAssembler.
QByteArray assemblePdf(QList<QByteArray> images, const PageSetup &setup);

} // namespace pagepress
