#include "pagepress/page_press.h"
#include "pagepress/pdf_assembly.h"
#include "pagepress/render_ui.h"
#include "test_pages.h"

#include "support/event_loop.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace pagepress;
using namespace testsupport;

namespace {

// Lets the renderer's waits pass at once (on the next turn of the event loop) and counts them.
class InstantCaptureTimer final : public CaptureTimer {
public:
    void wait(std::chrono::milliseconds delay, QObject *context, std::function<void()> then) override
    {
        waits.append(delay);
        QTimer::singleShot(0, context, std::move(then));
    }
    QList<std::chrono::milliseconds> waits;
};

PageSetup setup(PageFormat format = PageFormat::a4, DocumentOrientation orientation = DocumentOrientation::portrait,
                PDFRenderMode mode = PDFRenderMode::normal, double margins = 20)
{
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
    return future.result();
}

std::string failureOf(QFuture<QByteArray> future)
{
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
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::black};
    auto asking = std::make_shared<ColourPage>(colours, true);
    const QImage image = QImage::fromData(await(RenderUI::fromWidget(asking, nullptr, 1.0, {100, 50}, 1, timer)), "PNG");
    EXPECT_EQ(*asking->paints, 4);
    EXPECT_EQ(asking->builds, 1);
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
        const QRectF inside = QRectF(QPointF(0, 0), points).adjusted(20, 20, -20, -20);
        const QRectF expected = fitCentred(PageSetup::captureAreaOf(PageFormat::a4), inside);
        EXPECT_NEAR(ink.left() / 2, expected.left(), 1);
        EXPECT_NEAR(ink.top() / 2, expected.top(), 1);
        EXPECT_NEAR(ink.right() / 2, expected.right(), 1);
        EXPECT_NEAR(ink.bottom() / 2, expected.bottom(), 1);
        EXPECT_GE(ink.left() / 2, 19.5);
        EXPECT_GE(ink.top() / 2, 19.5);
        EXPECT_LE(ink.right() / 2, points.width() - 19.5);
        EXPECT_LE(ink.bottom() / 2, points.height() - 19.5);
    }
}

TEST(PagePressTest, IsolatedAssemblyMakesTheSameDocumentAsNormal)
{
    const auto pages = [] {
        return QList<BlankPagePtr>{std::make_shared<ColourPage>(QList<QColor>{Qt::red}), std::make_shared<ColourPage>(QList<QColor>{Qt::blue})};
    };
    LoadedPdf normal(awaitPdf(PagePress().createMultiPagePDF(pages(), setup(PageFormat::a6, DocumentOrientation::portrait, PDFRenderMode::normal))));
    LoadedPdf isolated(awaitPdf(PagePress().createMultiPagePDF(pages(), setup(PageFormat::a6, DocumentOrientation::portrait, PDFRenderMode::isolated))));
    ASSERT_EQ(normal.pages(), 2);
    ASSERT_EQ(isolated.pages(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(normal.pagePoints(i), isolated.pagePoints(i));
        EXPECT_EQ(normal.render(i), isolated.render(i));
    }
    EXPECT_GT(normal.render(1).pixelColor(150, 200).blue(), 250);
    EXPECT_LT(normal.render(1).pixelColor(150, 200).red(), 5);
}

TEST(PagePressTest, FailuresEndTheCallWithTheirError)
{
    const auto red = [] { return QList<BlankPagePtr>{std::make_shared<ColourPage>(QList<QColor>{Qt::red})}; };
    EXPECT_NE(failureOf(PagePress().createMultiPagePDF({}, setup())).find("at least one page"), std::string::npos);
    for (PageFormat empty : {PageFormat::roll57, PageFormat::roll80, PageFormat::custom})
        EXPECT_NE(failureOf(PagePress().createMultiPagePDF(red(), setup(empty))).find("capture area"), std::string::npos);

    class Broken final : public BlankPage {
    public:
        std::unique_ptr<QWidget> createPageContent(const PageContext &) const override { throw std::runtime_error("view failed"); }
    };
    QList<BlankPagePtr> pages = red();
    pages.append(std::make_shared<Broken>());
    EXPECT_EQ(failureOf(PagePress().createMultiPagePDF(pages, setup(PageFormat::a4, DocumentOrientation::portrait, PDFRenderMode::isolated))),
              "view failed");
    // Margins that leave no room fail where the document is assembled, on the worker too.
    for (auto mode : {PDFRenderMode::normal, PDFRenderMode::isolated})
        EXPECT_NE(failureOf(PagePress().createMultiPagePDF(red(), setup(PageFormat::a4, DocumentOrientation::portrait, mode, 400))).find("margins"),
                  std::string::npos);
    EXPECT_THROW(PagePress::generatePDF({{"setup", setup().toMap()}}), std::invalid_argument);
}

TEST(PagePressTest, AFortyPageDocumentReportsItsProgressWhileTheEventLoopRuns)
{
    QList<BlankPagePtr> pages;
    for (int i = 0; i < 40; ++i)
        pages.append(std::make_shared<ColourPage>(QList<QColor>{QColor::fromHsv(i * 9, 255, 255)}));
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(0);
    QList<QPair<int, int>> progress;
    QList<int> ticksAtProgress;
    QFuture<QByteArray> future = PagePress().createMultiPagePDF(pages, setup(PageFormat::a5, DocumentOrientation::portrait, PDFRenderMode::isolated),
                                                                [&](int done, int total) {
                                                                    progress.append({done, total});
                                                                    ticksAtProgress.append(ticks);
                                                                });
    // Nothing is rendered inside the call itself.
    EXPECT_TRUE(progress.isEmpty());
    LoadedPdf pdf(awaitPdf(future));
    ticker.stop();
    ASSERT_EQ(progress.size(), 40);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(progress[i], qMakePair(i + 1, 40));
    // The event loop turned between the pages.
    EXPECT_GT(ticksAtProgress.last(), ticksAtProgress.first() + 20);
    EXPECT_EQ(pdf.pages(), 40);
}

} // namespace
