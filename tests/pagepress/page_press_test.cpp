/*
 * Tests the path from page views to a finished PDF: the map form of a PageSetup, the capture of a
 * view as an image by RenderUI, and the assembly of many pages by PagePress. Drawing runs on the
 * event loop and hands back futures, so the tests turn the loop until a future is finished instead
 * of blocking on it. Small page classes and a held thread pool make timing visible: they count
 * draws, slow down compression or stop it altogether. The isolated render mode is compared with
 * the normal one and then used for the tests of waiting, calling off and progress.
 */
#include "pagepress/page_press.h"
#include "pagepress/pdf_assembly.h"
#include "pagepress/render_ui.h"
#include "test_pages.h"

#include "support/event_loop.h"

#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <random>

using namespace pagepress;
using namespace testsupport;

namespace {

// Lets the renderer's waits pass at once (on the next turn of the event loop) and counts them.
class InstantCaptureTimer final : public CaptureTimer {
public:
    void wait(std::chrono::milliseconds delay, QObject *context, std::function<void()> then) override
    {
        waits.append(delay);
        // The callback still arrives in a later turn, as with a real wait, and is dropped if the
        // context is destroyed first.
        QTimer::singleShot(0, context, std::move(then));
    }
    QList<std::chrono::milliseconds> waits;
};

PageSetup setup(PageFormat format = PageFormat::a4, DocumentOrientation orientation = DocumentOrientation::portrait,
                PDFRenderMode mode = PDFRenderMode::normal, double margins = 20)
{
    // Scale, quality and context keep the defaults of PageSetup; tests that need others set them
    // on the result.
    PageSetup s;
    s.pageFormat = format;
    s.orientation = orientation;
    s.margins = margins;
    s.renderMode = mode;
    return s;
}

QByteArray awaitPdf(QFuture<QByteArray> future)
{
    EXPECT_TRUE(processEventsUntil([&] { return future.isFinished(); }, 20000));
    // Rethrows an exception stored in the future, so a document that failed ends the test with its
    // own error.
    return future.result();
}

std::string failureOf(QFuture<QByteArray> future)
{
    // The loop has to turn until the future is finished, since drawing needs it; waitForFinished
    // then only serves to rethrow the stored exception. The text returned at the end lets a
    // missing failure show up in the caller's comparison.
    processEventsUntil([&] { return future.isFinished(); });
    try {
        future.waitForFinished();
    } catch (const std::exception &error) {
        return error.what();
    }
    return "no failure";
}

// The bounding box of the pixels that are not white.
QRect inkBox(const QImage &image)
{
    QRect box;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // Light greys count as paper: a grey of 230 is left out and one of 120 is taken in.
            // The box starts as a null rectangle, which a union ignores, so an image without ink
            // gives a null box.
            if (qGray(line[x]) < 200)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

TEST(PageSetupTest, MapFormRoundTripsEveryFieldButTheContext)
{
    QObject screen;
    for (PageFormat format : pageFormats) {
        for (auto orientation : {DocumentOrientation::portrait, DocumentOrientation::landscape}) {
            for (auto mode : {PDFRenderMode::normal, PDFRenderMode::isolated}) {
                // An unset quality has to come back unset and not as some number, so both forms
                // are tried.
                for (std::optional<double> quality : {std::optional<double>(), std::optional<double>(4.0)}) {
                    PageSetup original = setup(format, orientation, mode, 12.5);
                    original.scale = 1.5;
                    original.quality = quality;
                    original.context = &screen;
                    const PageSetup back = PageSetup::fromMap(original.toMap());
                    EXPECT_EQ(back.pageFormat, format);
                    EXPECT_EQ(back.orientation, orientation);
                    EXPECT_EQ(back.renderMode, mode);
                    EXPECT_EQ(back.margins, 12.5);
                    EXPECT_EQ(back.scale, 1.5);
                    EXPECT_EQ(back.quality, quality);
                    EXPECT_EQ(back.captureArea(), PageSetup::captureAreaOf(format));
                    // The context is a pointer to a live object and has no place in the map, so it
                    // comes back null.
                    EXPECT_EQ(back.context, nullptr);
                }
            }
        }
    }
    EXPECT_EQ(PageSetup::captureAreaOf(PageFormat::a4), QSizeF(594.3, 840.51));
    EXPECT_THROW(PageSetup::fromMap({{"pageFormat", 12}}), std::invalid_argument);
}

TEST(RenderUITest, ImageSizeFollowsQualityCaptureAreaAndScale)
{
    struct Case {
        std::optional<double> quality;
        QSize view;
        QSizeF area;
        double scale;
        QSize pixels;
    };
    // Pixel counts are rounded up to whole pixels: 594.3 × 4 = 2377.2 gives 2378, and 840.51 × 4 =
    // 3362.04 gives 3363. In the last case 200 × 0.25 = 50 limits the view to 50 × 50, which a
    // quality of 2 turns into 100 × 100.
    const QList<Case> cases{
        {std::nullopt, {100, 50}, {200, 200}, 1, {300, 150}},     // no quality: pixel ratio 3
        {4.0, {100, 50}, {200, 200}, 1, {400, 200}},
        {4.0, {1000, 1000}, {594.3, 840.51}, 1, {2378, 3363}},  // a larger view is laid out at the A4 area
        {2.0, {100, 50}, {200, 200}, 0.25, {100, 100}},         // the area is scaled first: 50 × 50
    };
    for (const Case &c : cases) {
        auto page = std::make_shared<ColourPage>(QList<QColor>{Qt::red}, false, c.view);
        const QByteArray png = await(RenderUI::fromWidget(page, nullptr, c.quality, c.area, c.scale));
        EXPECT_EQ(QImage::fromData(png, "PNG").size(), c.pixels);
    }
}

TEST(RenderUITest, AViewThatAlwaysAsksAgainIsCapturedFourTimesAndTheLastImageCounts)
{
    auto timer = std::make_shared<InstantCaptureTimer>();
    // One colour more than the captures expected: the fourth paint is yellow, and a fifth would
    // show as black.
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::black};
    auto asking = std::make_shared<ColourPage>(colours, true);
    const QImage image = QImage::fromData(await(RenderUI::fromWidget(asking, nullptr, 1.0, {100, 50}, 1, timer)), "PNG");
    EXPECT_EQ(*asking->paints, 4);
    EXPECT_EQ(asking->builds, 1);
    // One wait belongs to each of the four captures, the first of them included.
    EXPECT_EQ(timer->waits.size(), 4);
    EXPECT_EQ(timer->waits.value(0), std::chrono::milliseconds(1000));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::yellow));

    // A view that cannot ask is captured once, without waiting.
    timer->waits.clear();
    auto quiet = std::make_shared<ColourPage>(colours, false);
    const QImage once = QImage::fromData(await(RenderUI::fromWidget(quiet, nullptr, 1.0, {100, 50}, 1, timer)), "PNG");
    EXPECT_EQ(*quiet->paints, 1);
    EXPECT_TRUE(timer->waits.isEmpty());
    EXPECT_EQ(once.pixelColor(10, 10), QColor(Qt::red));
}

TEST(RenderUITest, ACanvasOfTheImagesSizeIsDrawnOnInPlaceOfANewImageAndAnyOtherIsLeft)
{
    auto page = std::make_shared<ColourPage>(QList<QColor>{Qt::red});
    // The first canvas matches the 100 × 50 image and must be reused; the second is one row too
    // high, so only the result's size and colour are checked.
    for (const QSize size : {QSize(100, 50), QSize(100, 51)}) {
        QImage canvas(size, QImage::Format_RGB32);
        canvas.fill(Qt::black);
        // Taken before the canvas is moved away. constBits() does not detach, so the same address
        // on the result proves that the pixels were drawn into this buffer.
        const uchar *bits = canvas.constBits();
        const QImage image = await(RenderUI::captureImage(page, nullptr, 1.0, {100, 50}, 1, CaptureTimer::system(), std::move(canvas)));
        if (size == image.size()) {
            EXPECT_EQ(image.constBits(), bits);
        }
        EXPECT_EQ(image.size(), QSize(100, 50));
        // The last pixel of the image: red here means that the black filling was painted over
        // right to the corner.
        EXPECT_EQ(image.pixelColor(99, 49), QColor(Qt::red));
    }
}

TEST(PagePressTest, PagesAreFittedAndCentredInsideTheMarginsOfTheSetupsPage)
{
    struct Case {
        DocumentOrientation orientation;
        QSizeF points;
    };
    for (const Case &c : {Case{DocumentOrientation::portrait, {595.28, 841.89}}, Case{DocumentOrientation::landscape, {841.89, 595.28}}}) {
        // A page view of the whole A4 capture area, black, so that its placement shows.
        auto page = std::make_shared<ColourPage>(QList<QColor>{Qt::black}, false, QSize(595, 841));
        PageSetup s = setup(PageFormat::a4, c.orientation);
        s.quality = 1;
        LoadedPdf pdf(awaitPdf(PagePress().createMultiPagePDF({page}, s)));
        ASSERT_TRUE(pdf.ok());
        ASSERT_EQ(pdf.pages(), 1);
        // The PDF writer records page boxes in whole points: 595 × 842 for A4.
        const QSizeF points = pdf.pagePoints(0);
        EXPECT_NEAR(points.width(), c.points.width(), 0.5);
        EXPECT_NEAR(points.height(), c.points.height(), 0.5);

        // At 144 dpi two pixels are one point.
        const QRectF ink = QRectF(inkBox(pdf.render(0, 144))).adjusted(0, 0, 1, 1);
        // Margins are in points. Portrait leaves 555 × 802 of 595 × 842, and landscape 802 × 555.
        const QRectF inside = QRectF(QPointF(0, 0), points).adjusted(20, 20, -20, -20);
        const QRectF expected = fitCentred(PageSetup::captureAreaOf(PageFormat::a4), inside);
        EXPECT_NEAR(ink.left() / 2, expected.left(), 1);
        EXPECT_NEAR(ink.top() / 2, expected.top(), 1);
        EXPECT_NEAR(ink.right() / 2, expected.right(), 1);
        EXPECT_NEAR(ink.bottom() / 2, expected.bottom(), 1);
        // Half a point, one pixel at 144 dpi, is allowed for a softened edge; beyond that no ink
        // may reach into the 20 point margin.
        EXPECT_GE(ink.left() / 2, 19.5);
        EXPECT_GE(ink.top() / 2, 19.5);
        EXPECT_LE(ink.right() / 2, points.width() - 19.5);
        EXPECT_LE(ink.bottom() / 2, points.height() - 19.5);
    }
}

// A page of coloured noise: slow to compress, so that pages after it are compressed first.
class NoisePage final : public BlankPage {
public:
    std::unique_ptr<QWidget> createPageContent(const PageContext &) const override { return std::make_unique<View>(); }

private:
    class View final : public QWidget {
    public:
        QSize sizeHint() const override { return {296, 419}; }

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter painter(this);
            // The fixed seed gives the same noise at each painting. The page is drawn anew for
            // each document, and the documents are compared byte for byte.
            std::mt19937 random(3);
            // The squares are half a unit wide, which is two pixels at the quality of 4 used
            // below.
            for (int y = 0; y < height(); y += 2)
                for (int x = 0; x < width(); x += 2)
                    painter.fillRect(QRectF(x, y, 0.5, 0.5), QColor::fromRgb(random()));
        }
    };
};

TEST(PagePressTest, PagesCompressedAtOnceMakeTheBytesOfTheSequentialPathInOrder)
{
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
    // Each call makes new page objects, so that paints counted in one document do not carry over
    // into the next.
    const auto pages = [&] {
        QList<BlankPagePtr> list{std::make_shared<NoisePage>()};
        for (const QColor &colour : colours)
            list.append(std::make_shared<ColourPage>(QList<QColor>{colour}));
        return list;
    };
    PageSetup s = setup(PageFormat::a6, DocumentOrientation::portrait, PDFRenderMode::normal);
    s.quality = 4;
    const QByteArray sequential = awaitPdf(PagePress().createMultiPagePDF(pages(), s));
    s.renderMode = PDFRenderMode::isolated;
    QThreadPool encoders;
    // With several threads the plain colour pages can be finished while the noise page, which
    // comes first, is still being compressed. Pages put together in order of completion would then
    // differ from the sequential document.
    encoders.setMaxThreadCount(4);
    const QByteArray atOnce = awaitPdf(PagePress(CaptureTimer::system(), &encoders).createMultiPagePDF(pages(), s));
    EXPECT_TRUE(sameBytes(withoutCreationDate(atOnce), withoutCreationDate(sequential)));

    // The same as the PNG images of the pages assembled on the calling thread.
    QList<QByteArray> pngs;
    for (const BlankPagePtr &page : pages())
        pngs.append(await(RenderUI::fromWidget(page, nullptr, s.quality, s.captureArea(), s.scale)));
    EXPECT_TRUE(sameBytes(withoutCreationDate(PagePress::generateSyncPDF(pngs, s)), withoutCreationDate(sequential)));

    LoadedPdf pdf(atOnce);
    // The noise page has index 0, so colour i is on page index i + 1, which is page i + 2 when
    // counted from one.
    ASSERT_EQ(pdf.pages(), 1 + colours.size());
    for (int i = 0; i < colours.size(); ++i) {
        const QColor seen = pdf.render(i + 1).pixelColor(150, 200);
        // The differences of the three channels are added up, and a total of 6 is allowed for
        // rounding in rendering.
        EXPECT_LE(std::abs(seen.red() - colours[i].red()) + std::abs(seen.green() - colours[i].green()) + std::abs(seen.blue() - colours[i].blue()), 6)
            << "page " << i + 2;
    }
}

TEST(PagePressTest, FailuresEndTheCallWithTheirError)
{
    const auto red = [] { return QList<BlankPagePtr>{std::make_shared<ColourPage>(QList<QColor>{Qt::red})}; };
    EXPECT_NE(failureOf(PagePress().createMultiPagePDF({}, setup())).find("at least one page"), std::string::npos);
    for (PageFormat empty : {PageFormat::roll57, PageFormat::roll80, PageFormat::custom})
        EXPECT_NE(failureOf(PagePress().createMultiPagePDF(red(), setup(empty))).find("capture area"), std::string::npos);

    // Throws while its view is being built, before there is anything to capture.
    class Broken final : public BlankPage {
    public:
        std::unique_ptr<QWidget> createPageContent(const PageContext &) const override { throw std::runtime_error("view failed"); }
    };
    QList<BlankPagePtr> pages = red();
    pages.append(std::make_shared<Broken>());
    // A good page goes ahead of the broken one, so the error has to end a document already begun.
    // Its text must arrive unchanged, which is why it is compared whole.
    EXPECT_EQ(failureOf(PagePress().createMultiPagePDF(pages, setup(PageFormat::a4, DocumentOrientation::portrait, PDFRenderMode::isolated))),
              "view failed");
    // Margins that leave no room fail where the document is assembled, on the worker too.
    for (auto mode : {PDFRenderMode::normal, PDFRenderMode::isolated})
        EXPECT_NE(failureOf(PagePress().createMultiPagePDF(red(), setup(PageFormat::a4, DocumentOrientation::portrait, mode, 400))).find("margins"),
                  std::string::npos);
    // The map has a setup but no pages. The exception comes straight out of the call, not through
    // a future.
    EXPECT_THROW(PagePress::generatePDF({{"setup", setup().toMap()}}), std::invalid_argument);
}

// A page that hears when it is drawn (its view built).
class HeardPage final : public BlankPage {
public:
    HeardPage(QColor colour, std::function<void()> onDraw) : m_page({colour}), m_onDraw(std::move(onDraw)) {}
    std::unique_ptr<QWidget> createPageContent(const PageContext &context) const override
    {
        // Called before the view is built, so a draw is counted even if building it fails.
        m_onDraw();
        return m_page.createPageContent(context);
    }

private:
    ColourPage m_page;
    std::function<void()> m_onDraw;
};

// An encoder thread held until the test lets it go.
class HeldEncoder {
public:
    HeldEncoder()
    {
        pool.setMaxThreadCount(1);
        // Takes the pool's only thread and blocks it, so that work handed to the pool later stays
        // queued until release().
        pool.start([this] { gate.acquire(); });
    }
    ~HeldEncoder()
    {
        // The blocked task uses the gate, and members are destroyed in reverse order, the gate
        // before the pool. The task must therefore be let go and waited for here, while both still
        // exist.
        release();
        pool.waitForDone();
    }
    void release()
    {
        // Only the first call opens the gate, so a test may release early and leave the destructor
        // to call again.
        if (!std::exchange(released, true))
            gate.release();
    }

    QThreadPool pool;

private:
    QSemaphore gate;
    bool released = false;
};

TEST(PagePressTest, DrawingWaitsWithTheEventLoopRunningWhileTheWindowOfPagesOnTheirWayIsFull)
{
    // One encoder, held: a window of one page.
    HeldEncoder encoder;
    int drawn = 0;
    QList<BlankPagePtr> pages;
    for (int i = 0; i < 10; ++i)
        pages.append(std::make_shared<HeardPage>(QColor::fromHsv(i * 30, 255, 255), [&] { ++drawn; }));
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(0);
    QFuture<QByteArray> future = PagePress(CaptureTimer::system(), &encoder.pool)
                                     .createMultiPagePDF(pages, setup(PageFormat::a6, DocumentOrientation::portrait, PDFRenderMode::isolated));

    processEventsUntil([&] { return drawn == 1; });
    const int ticksWhenFull = ticks;
    // The condition is never true, so this simply runs the loop for 200 ms, time enough for a
    // second page to be drawn if nothing held it back.
    processEventsUntil([] { return false; }, 200);
    EXPECT_EQ(drawn, 1);
    EXPECT_FALSE(future.isFinished());
    // The ticker fires on each turn of the loop, so its going on shows that the wait for the
    // encoder does not block the calling thread.
    EXPECT_GT(ticks, ticksWhenFull + 5);

    encoder.release();
    LoadedPdf pdf(awaitPdf(future));
    ticker.stop();
    EXPECT_EQ(pdf.pages(), 10);
    EXPECT_EQ(drawn, 10);
}

TEST(PagePressTest, ADocumentCalledOffStopsDrawingAndFails)
{
    enum class CallOff { cancelTheFuture, closeTheScreen };
    for (const CallOff callOff : {CallOff::cancelTheFuture, CallOff::closeTheScreen}) {
        QThreadPool encoders;
        encoders.setMaxThreadCount(2);
        auto screen = std::make_unique<QWidget>();
        int drawn = 0;
        QList<BlankPagePtr> pages;
        for (int i = 0; i < 30; ++i)
            pages.append(std::make_shared<HeardPage>(Qt::red, [&] { ++drawn; }));
        PageSetup s = setup(PageFormat::a6, DocumentOrientation::portrait, PDFRenderMode::isolated);
        s.context = screen.get();
        // Declared before the call because the progress callback captures it by reference. The
        // callback runs from the event loop, after the assignment, and so cancels the real future.
        QFuture<QByteArray> future;
        // Stays at -1 if the third page is never reported, and the comparison with the drawn count
        // then fails.
        int drawnWhenCalledOff = -1;
        future = PagePress(CaptureTimer::system(), &encoders).createMultiPagePDF(pages, s, [&](int done, int) {
            if (done != 3)
                return;
            // Pages may have been drawn ahead of the three that are done, so the actual count is
            // kept and not assumed to be 3.
            drawnWhenCalledOff = drawn;
            if (callOff == CallOff::cancelTheFuture)
                future.cancel();
            else
                screen.reset();
        });
        ASSERT_TRUE(processEventsUntil([&] { return future.isFinished(); }));
        // Gives a page still scheduled the chance to be drawn, which the comparison below would
        // then catch.
        processEventsUntil([] { return false; }, 100);
        encoders.waitForDone();
        EXPECT_EQ(drawn, drawnWhenCalledOff) << "no page is drawn once the document is called off";
        EXPECT_LT(drawn, 30);
        // The two ways end differently: a cancelled future carries no exception and is known by
        // its state, while a closed screen leaves an error to be read.
        if (callOff == CallOff::cancelTheFuture)
            EXPECT_TRUE(future.isCanceled());
        else
            EXPECT_NE(failureOf(future).find("called off"), std::string::npos);
        EXPECT_EQ(future.resultCount(), 0);
    }
}

TEST(PagePressTest, AFortyPageDocumentReportsItsProgressWhileTheEventLoopRuns)
{
    int ticks = 0;
    // Holds the tick count at the moment each page is drawn, so equal neighbours would mean two
    // pages drawn in one turn of the loop.
    QList<int> ticksAtDraw;
    QList<BlankPagePtr> pages;
    for (int i = 0; i < 40; ++i)
        pages.append(std::make_shared<HeardPage>(QColor::fromHsv(i * 9, 255, 255), [&] { ticksAtDraw.append(ticks); }));
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(0);
    QList<QPair<int, int>> progress;
    // No pool or timer is passed, so this runs with the defaults of PagePress.
    QFuture<QByteArray> future = PagePress().createMultiPagePDF(pages, setup(PageFormat::a5, DocumentOrientation::portrait, PDFRenderMode::isolated),
                                                                [&](int done, int total) { progress.append({done, total}); });
    // Nothing is drawn inside the call itself.
    EXPECT_TRUE(ticksAtDraw.isEmpty());
    LoadedPdf pdf(awaitPdf(future));
    ticker.stop();
    // One report for each page; the loop below also demands that they come in order, from (1, 40)
    // to (40, 40).
    ASSERT_EQ(progress.size(), 40);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(progress[i], qMakePair(i + 1, 40));
    // The event loop turned between any two pages drawn.
    ASSERT_EQ(ticksAtDraw.size(), 40);
    for (int i = 1; i < 40; ++i)
        EXPECT_GT(ticksAtDraw[i], ticksAtDraw[i - 1]) << "page " << i + 1;
    EXPECT_EQ(pdf.pages(), 40);
}

} // namespace
