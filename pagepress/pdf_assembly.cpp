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

QByteArray assemblePdf(QList<QByteArray> images, const PageSetup &setup)
{
    // The writer's own margins stay 0: painting starts at the page's corner, and the images are
    // placed inside the setup's margins here.
    const QPageLayout layout(pdfPageSize(setup.pageFormat),
                             setup.orientation == DocumentOrientation::landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(), QPageLayout::Point);
    // The page as the document records it (PDF page boxes of the writer are whole points).
    const QRectF page = layout.fullRectPoints();
    const QRectF inside = page.adjusted(setup.margins, setup.margins, -setup.margins, -setup.margins);
    if (setup.margins < 0 || inside.width() <= 0 || inside.height() <= 0)
        throw std::invalid_argument("the page margins leave no room for a page image");

    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Ordova"));
        // One painter unit is one point.
        writer.setResolution(72);
        if (!writer.setPageLayout(layout))
            throw std::runtime_error("the PDF writer refused the page layout");
        QPainter painter;
        for (qsizetype i = 0; i < images.size(); ++i) {
            QImage image = QImage::fromData(images[i], "PNG");
            images[i] = QByteArray();
            if (image.isNull())
                throw std::runtime_error("page image " + std::to_string(i + 1) + " is not a PNG image");
            if (i == 0) {
                if (!painter.begin(&writer))
                    throw std::runtime_error("the PDF writer could not start the document");
            } else if (!writer.newPage()) {
                throw std::runtime_error("the PDF writer could not add a page");
            }
            painter.drawImage(fitCentred(image.size(), inside), image);
        }
        if (painter.isActive() && !painter.end())
            throw std::runtime_error("the PDF writer could not finish the document");
    }
    return document;
}

} // namespace pagepress
