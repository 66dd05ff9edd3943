#include "pagepress/page_queue.h"
#include "pagepress/pdf_assembly.h"
#include "test_pages.h"

#include <QThreadPool>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace pagepress;
using namespace testsupport;

namespace {

PageSetup setupOf(PageFormat format, DocumentOrientation orientation, double margins)
{
    PageSetup setup;
    setup.pageFormat = format;
    setup.orientation = orientation;
    setup.margins = margins;
    return setup;
}

// A page image with some of everything: paper, a coloured shape, antialiased edges and text.
QImage sampleImage(QSize size, int hue)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromHsv(hue, 200, 200));
    painter.drawEllipse(QRectF(0, 0, size.width() * 0.7, size.height() * 0.6));
    painter.drawText(QPointF(2, size.height() / 2.0), QStringLiteral("Ab"));
    return image;
}

QByteArray assembled(const QList<QImage> &images, const PageSetup &setup, const QDateTime &created = QDateTime::currentDateTime())
{
    PdfAssembler assembler(setup, created);
    for (const QImage &image : images)
        assembler.addPage(PdfImage::fromImage(image));
    return assembler.finish();
}

TEST(PdfAssemblerTest, WritesTheBytesQtsPdfWriterWritesForTheSamePages)
{
    struct Case {
        PageFormat format;
        DocumentOrientation orientation;
        double margins;
        QList<QSize> images;
    };
    const QList<Case> cases{
        // The application's page: A4 at pixel ratio 4, more than one compression chunk.
        {PageFormat::a4, DocumentOrientation::portrait, 20, {{2378, 3363}, {40, 60}}},
        {PageFormat::a4, DocumentOrientation::landscape, 20, {{40, 60}, {77, 31}}},
        {PageFormat::a6, DocumentOrientation::portrait, 12.5, {{100, 50}, {1, 1}, {999, 1001}}},
        {PageFormat::letter, DocumentOrientation::landscape, 0, {{333, 777}}},
        {PageFormat::legal, DocumentOrientation::portrait, 7.3, {{333, 777}, {50, 50}}},
        {PageFormat::a3, DocumentOrientation::portrait, 20, {{592, 844}}},
        {PageFormat::a5, DocumentOrientation::landscape, 20, {{419, 592}}},
    };
    for (const Case &c : cases) {
        QList<QImage> images;
        for (const QSize size : c.images)
            images.append(sampleImage(size, static_cast<int>(images.size()) * 40));
        const PageSetup setup = setupOf(c.format, c.orientation, c.margins);
        EXPECT_TRUE(sameBytes(withoutCreationDate(assembled(images, setup)), withoutCreationDate(qtPdfWriterDocument(images, setup))))
            << "format " << static_cast<int>(c.format) << ", orientation " << static_cast<int>(c.orientation);
    }
}

TEST(PdfAssemblerTest, RecordsItsCreationDateWithTheOffsetFromUtc)
{
    const QDate day(2025, 7, 14);
    const QTime time(14, 5, 9);
    const QList<QPair<QDateTime, QByteArray>> cases{
        {QDateTime(day, time, QTimeZone::utc()), "/CreationDate (D:20250714140509Z)\n"},
        {QDateTime(day, time, QTimeZone("Europe/Prague")), "/CreationDate (D:20250714140509+02'00')\n"},
        {QDateTime(day, time, QTimeZone("America/St_Johns")), "/CreationDate (D:20250714140509-02'30')\n"},
    };
    for (const auto &[created, text] : cases)
        EXPECT_TRUE(assembled({sampleImage({10, 10}, 0)}, setupOf(PageFormat::a4, DocumentOrientation::portrait, 20), created).contains(text))
            << text.toStdString();
}

// The reports a queue gave, in order: pages written, or the error's text.
struct Reports {
    QMutex mutex;
    QList<qsizetype> written;
    QStringList errors;

    PageQueue::Report report()
    {
        return [this](qsizetype count, std::exception_ptr error) {
            QMutexLocker lock(&mutex);
            if (!error) {
                written.append(count);
                return;
            }
            try {
                std::rethrow_exception(error);
            } catch (const std::exception &e) {
                errors.append(QString::fromUtf8(e.what()));
            }
        };
    }
};

TEST(PageQueueTest, WritesPagesInOrderWhateverOrderTheyAreCompressedIn)
{
    const PageSetup setup = setupOf(PageFormat::a6, DocumentOrientation::portrait, 10);
    const QDateTime created(QDate(2025, 1, 1), QTime(12, 0), QTimeZone::utc());
    QList<QImage> images;
    for (int i = 0; i < 12; ++i)
        images.append(sampleImage({60 + i * 7, 90}, i * 30));

    // Page 2 first, then 0, then 1: nothing is written until page 0 is there.
    Reports inTurns;
    PageQueue turns(PdfAssembler(setup, created), inTurns.report());
    turns.encode(2, images[2]);
    EXPECT_TRUE(inTurns.written.isEmpty());
    turns.encode(0, images[0]);
    turns.encode(1, images[1]);
    EXPECT_EQ(inTurns.written, (QList<qsizetype>{1, 3}));
    LoadedPdf three(turns.finish());
    ASSERT_EQ(three.pages(), 3);

    // Twelve pages compressed at once in a shuffled order make the document made in order.
    Reports atOnce;
    PageQueue queue(PdfAssembler(setup, created), atOnce.report());
    QList<qsizetype> order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    QThreadPool pool;
    pool.setMaxThreadCount(4);
    for (const qsizetype index : order)
        pool.start([&queue, &images, index] { queue.encode(index, images[index]); });
    pool.waitForDone();
    EXPECT_TRUE(atOnce.errors.isEmpty());
    EXPECT_EQ(atOnce.written.last(), 12);
    EXPECT_TRUE(std::is_sorted(atOnce.written.begin(), atOnce.written.end()));
    EXPECT_TRUE(sameBytes(queue.finish(), assembled(images, setup, created)));
}

TEST(PageQueueTest, AFailedEncodeIsReportedOnceAndEndsTheDocument)
{
    Reports reports;
    PageQueue queue(PdfAssembler(setupOf(PageFormat::a6, DocumentOrientation::portrait, 10)), reports.report());
    queue.encode(0, QImage());
    queue.encode(1, sampleImage({10, 10}, 0));
    queue.encode(2, QImage());
    EXPECT_EQ(reports.errors, QStringList{QStringLiteral("page capture holds no image data")});
    EXPECT_TRUE(reports.written.isEmpty());
}

} // namespace
