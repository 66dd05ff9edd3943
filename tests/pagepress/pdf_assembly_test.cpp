/*
 * Takes page images through encoding, assembly into a PDF and queueing, and checks each stage
 * against an independent result. Encoded images are inflated and run-length decoded here, then
 * compared sample by sample with the source. Assembled documents are rendered beside those of Qt's
 * own PDF writer and compared pixel by pixel. The queue is held to the assembler: pages encoded in
 * shuffled order on several threads have to give the same bytes as pages added in order, which
 * works only when both documents get the same creation date.
 */
#include "pagepress/page_queue.h"
#include "pagepress/pdf_assembly.h"
#include "test_pages.h"

#include <QThreadPool>
#include <QTimeZone>

#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace pagepress;
using namespace testsupport;

namespace {

// `margins` is one distance for the four sides, in points: qtPdfWriterDocument takes it off each
// edge of a page rectangle measured in points.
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
    // Saturation and value of 200 put the strongest channel at 200 and the weakest near 43
    // whatever the hue, so the shape cannot pass for grey.
    painter.setBrush(QColor::fromHsv(hue, 200, 200));
    painter.drawEllipse(QRectF(0, 0, size.width() * 0.7, size.height() * 0.6));
    painter.drawText(QPointF(2, size.height() / 2.0), QStringLiteral("Ab"));
    return image;
}

// Pages go in by list order. Calls whose results are compared byte for byte have to pass the same
// `created`, because the default is the current time.
QByteArray assembled(const QList<QImage> &images, const PageSetup &setup, const QDateTime &created = QDateTime::currentDateTime())
{
    PdfAssembler assembler(setup, created);
    for (const QImage &image : images)
        assembler.addPage(PdfImage::fromImage(image));
    return assembler.finish();
}

// The samples of an encoded page image: inflated, then run-length decoded.
QByteArray decodedSamples(const PdfImage &image)
{
    QByteArray runs;
    z_stream stream{};
    inflateInit(&stream);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(image.encoded.constData()));
    stream.avail_in = static_cast<uInt>(image.encoded.size());
    int status = Z_OK;
    // The unpacked size is not known beforehand, so the data comes out in pieces of 64 KiB. Z_OK
    // means more may follow; cut-off or damaged input ends the loop with another status, which the
    // check below reports.
    while (status == Z_OK) {
        char piece[65536];
        stream.next_out = reinterpret_cast<Bytef *>(piece);
        stream.avail_out = sizeof piece;
        status = inflate(&stream, Z_NO_FLUSH);
        // `avail_out` is the space inflate left unused, so a partly filled last piece adds just
        // the bytes written to it.
        runs.append(piece, static_cast<qsizetype>(sizeof piece - stream.avail_out));
    }
    inflateEnd(&stream);
    EXPECT_EQ(status, Z_STREAM_END);
    QByteArray samples;
    for (qsizetype at = 0; at < runs.size();) {
        const auto length = static_cast<uchar>(runs[at++]);
        // 128 marks the end and has to be the last byte. With bytes after it, or with no marker at
        // all, a message is returned in place of the samples, and the caller's comparison fails.
        if (length == 128)
            return at == runs.size() ? samples : QByteArray("bytes after the end of the runs");
        // A length below 128 announces length + 1 bytes to copy as they are: 0 brings 1 byte, 127
        // brings 128.
        if (length < 128) {
            samples += runs.mid(at, length + 1);
            at += length + 1;
        } else {
            // A length above 128 repeats the next byte 257 - length times: 255 gives 2 copies and
            // 129 gives 128, the longest run. A run of 300 therefore takes at least three entries.
            samples += QByteArray(257 - length, runs[at++]);
        }
    }
    return QByteArray("no end of the runs");
}

// The samples a page image should decode to: grey, or red, green and blue, a pixel.
QByteArray samplesOf(const QImage &image, bool grey)
{
    QByteArray samples;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (grey) {
                // A grey pixel has three equal channels, so one of them is the whole sample.
                samples += static_cast<char>(qBlue(pixel));
            } else {
                samples += static_cast<char>(qRed(pixel));
                samples += static_cast<char>(qGreen(pixel));
                samples += static_cast<char>(qBlue(pixel));
            }
        }
    }
    return samples;
}

TEST(PdfImageTest, KeepsEveryPixelGreyWhereTheImageIsAndRgbWhereItIsNot)
{
    // The fixed seed gives the same colour noise on each run, so a failure can be repeated.
    std::mt19937 random(5);
    const auto image = [](QSize size, auto paint) {
        QImage made(size, QImage::Format_RGB32);
        made.fill(Qt::white);
        paint(made);
        return made;
    };
    struct Case {
        const char *what;
        QImage image;
        bool grey;
    };
    const QList<Case> cases{
        {"paper", image({300, 20}, [](QImage &) {}), true},
        {"one pixel", image({1, 1}, [](QImage &i) { i.setPixel(0, 0, qRgb(7, 7, 7)); }), true},
        {"grey noise, no two alike in a row",
         image({301, 3}, [&](QImage &i) {
             // Neighbours differ by one, or wrap from 255 to 0 at x = 256, so there is nothing to
             // repeat. A row of 301 samples is also more than the 128 literal bytes one entry can
             // hold.
             for (int y = 0; y < i.height(); ++y)
                 for (int x = 0; x < i.width(); ++x)
                     i.setPixel(x, y, qRgb(x % 256, x % 256, x % 256));
         }),
         true},
        {"runs of 1, 2, 127, 128, 129 and 300",
         image({687, 2},
               [](QImage &i) {
                   int x = 0;
                   int shade = 0;
                   // The lengths lie on both sides of the 128-byte limit of an entry and add up to
                   // the image's width, 687. Shades rise from 0 to 200 in steps of 40, so
                   // neighbouring runs stay apart.
                   for (const int run : {1, 2, 127, 128, 129, 300}) {
                       for (int k = 0; k < run; ++k)
                           for (int y = 0; y < 2; ++y)
                               i.setPixel(x + k, y, qRgb(shade, shade, shade));
                       x += run;
                       shade += 40;
                   }
               }),
         true},
        {"a label", sampleImage({400, 300}, 0), false},
        {"colour noise",
         image({129, 40},
               [&](QImage &i) {
                   for (int y = 0; y < i.height(); ++y)
                       for (int x = 0; x < i.width(); ++x)
                           i.setPixel(x, y, random() | 0xff000000u);
               }),
         false},
    };
    for (const Case &c : cases) {
        const PdfImage encoded = PdfImage::fromImage(c.image);
        EXPECT_EQ(encoded.grey, c.grey) << c.what;
        EXPECT_EQ(QSize(encoded.width, encoded.height), c.image.size()) << c.what;
        EXPECT_TRUE(decodedSamples(encoded) == samplesOf(c.image, c.grey)) << c.what;
    }

    // Half transparent red lies on white paper.
    QImage glass(4, 4, QImage::Format_ARGB32);
    // With alpha 128 of 255 on white, red stays 255 while green and blue become 255 - 128 = 127,
    // which is 0x7f. The first three samples are the first pixel.
    glass.fill(qRgba(255, 0, 0, 128));
    const PdfImage onPaper = PdfImage::fromImage(glass);
    EXPECT_FALSE(onPaper.grey);
    EXPECT_EQ(decodedSamples(onPaper).left(3), QByteArray("\xff\x7f\x7f", 3));
    EXPECT_THROW(PdfImage::fromImage(QImage()), std::runtime_error);
}

TEST(PdfAssemblerTest, PagesLookAsQtsPdfWriterDrawsThem)
{
    struct Case {
        PageFormat format;
        DocumentOrientation orientation;
        double margins;
        QList<QSize> images;
    };
    // The images are both larger and smaller than the space for them: A4 is 595 by 842 points, so
    // margins of 20 leave 555 by 802, less than 594 by 840 and far more than 40 by 60.
    const QList<Case> cases{
        {PageFormat::a4, DocumentOrientation::portrait, 20, {{594, 840}, {40, 60}}},
        {PageFormat::a4, DocumentOrientation::landscape, 20, {{77, 31}}},
        {PageFormat::a6, DocumentOrientation::portrait, 12.5, {{100, 50}, {999, 1001}}},
        {PageFormat::letter, DocumentOrientation::landscape, 0, {{333, 777}}},
        {PageFormat::legal, DocumentOrientation::portrait, 7.3, {{333, 777}}},
    };
    for (const Case &c : cases) {
        QList<QImage> images;
        for (const QSize size : c.images) {
            // Grey pages and colour pages.
            QImage image = sampleImage(size, static_cast<int>(images.size()) * 40);
            // The list's size before the append is the page's index: page 0 keeps its colours,
            // page 1 passes through Grayscale8. Going back to RGB32 leaves three equal channels,
            // so the encoder has to find the grey from the pixels, not the format.
            images.append(images.size() % 2 ? image.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32) : image);
        }
        const PageSetup setup = setupOf(c.format, c.orientation, c.margins);
        LoadedPdf ours(assembled(images, setup));
        LoadedPdf qts(qtPdfWriterDocument(images, setup));
        // A wrong page count stops the test here, since the loop uses the same page numbers for
        // both documents.
        ASSERT_EQ(ours.pages(), images.size());
        for (int page = 0; page < ours.pages(); ++page) {
            EXPECT_EQ(ours.pagePoints(page), qts.pagePoints(page));
            EXPECT_TRUE(ours.render(page, 100) == qts.render(page, 100)) << "format " << static_cast<int>(c.format) << ", page " << page;
        }
    }
}

TEST(PdfAssemblerTest, RecordsItsCreationDateWithTheOffsetFromUtc)
{
    // In July both zones are on daylight saving time, hence +02:00 for Prague and -02:30 for St
    // John's. The latter has a negative offset with a half hour, so sign, hours and minutes are
    // each put to the test.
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

// The reports a queue gave, in order: pages written and the images handed back, or the error's
// text.
struct Reports {
    // Guards the lists while encode runs on several pool threads. The tests read them without the
    // lock, after the calls have returned or the pool is done.
    QMutex mutex;
    QList<qsizetype> written;
    QList<QImage> spent;
    QStringList errors;

    PageQueue::Report report()
    {
        // The callback keeps a pointer to this object, so a Reports has to outlive the queue it is
        // given to; the tests declare it first.
        return [this](qsizetype count, QImage image, std::exception_ptr error) {
            QMutexLocker lock(&mutex);
            if (!error) {
                written.append(count);
                spent.append(image);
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

    // Page 2 first, then 0, then 1: nothing is written until page 0 is there. Each report hands
    // back the image it was given.
    Reports inTurns;
    PageQueue turns(PdfAssembler(setup, created), inTurns.report());
    turns.encode(2, images[2]);
    // A page that comes too early is still reported, with the count of pages written so far, here
    // 0.
    EXPECT_EQ(inTurns.written, QList<qsizetype>{0});
    turns.encode(0, images[0]);
    turns.encode(1, images[1]);
    // Page 1 closes the gap, so page 2, held until now, is written in the same call and the count
    // goes from 1 to 3.
    EXPECT_EQ(inTurns.written, (QList<qsizetype>{0, 1, 3}));
    // Images come back in the order of the encode calls, not in page order.
    EXPECT_EQ(inTurns.spent, (QList<QImage>{images[2], images[0], images[1]}));
    LoadedPdf three(turns.finish());
    ASSERT_EQ(three.pages(), 3);

    // Twelve pages compressed at once in a shuffled order make the document made in order.
    Reports atOnce;
    PageQueue queue(PdfAssembler(setup, created), atOnce.report());
    QList<qsizetype> order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    QThreadPool pool;
    pool.setMaxThreadCount(4);
    // `index` is captured by value because the loop moves on before the task runs; the queue and
    // the images are shared by reference and outlive the pool's work.
    for (const qsizetype index : order)
        pool.start([&queue, &images, index] { queue.encode(index, images[index]); });
    // The reports and the document are complete only once the last task has ended.
    pool.waitForDone();
    EXPECT_TRUE(atOnce.errors.isEmpty());
    EXPECT_EQ(atOnce.written.last(), 12);
    // Equal neighbours are allowed: a page that has to wait repeats the count of the report before
    // it.
    EXPECT_TRUE(std::is_sorted(atOnce.written.begin(), atOnce.written.end()));
    EXPECT_TRUE(sameBytes(queue.finish(), assembled(images, setup, created)));
}

TEST(PageQueueTest, AFailedEncodeIsReportedOnceAndEndsTheDocument)
{
    Reports reports;
    PageQueue queue(PdfAssembler(setupOf(PageFormat::a6, DocumentOrientation::portrait, 10)), reports.report());
    queue.encode(0, QImage());
    // Page 1 is sound, but page 0 before it failed, so it brings no report of written pages. The
    // second bad image adds no second error.
    queue.encode(1, sampleImage({10, 10}, 0));
    queue.encode(2, QImage());
    EXPECT_EQ(reports.errors, QStringList{QStringLiteral("page capture holds no image data")});
    EXPECT_TRUE(reports.written.isEmpty());
}

} // namespace
