/*
 * Generates real PDFs, renders their pages to images and reads the QR codes back, so drawing,
 * placement and margins are tested together. expectLabelsReadBack() takes label rectangles in page
 * units, moves them onto the PDF page through Placement and decodes the image at each spot. This
 * works only if generation and Placement use the same page setup, so both take it from
 * PrintPdfActions. Further tests read many codes in one pass of the scanner's decoder and compare
 * the drawn text. The define has to come before the ZXing header, because it makes text() answer
 * UTF-8.
 */
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include "printing_samples.h"
#include "test_pages.h"

#include "pagepress/pdf_assembly.h"
#include "scanner/code_decoding.h"
#include "tovrik/domain/printing/label_grid_calculator.h"
#include "tovrik/presentation/printing/pdf/grid_label_page.h"
#include "tovrik/presentation/printing/pdf/item_label_page.h"
#include "tovrik/presentation/printing/pdf/pdf_label_generator_impl.h"
#include "tovrik/presentation/printing/pdf/pdf_table_generator_impl.h"
#include "tovrik/presentation/printing/print_pdf_actions.h"

#include "support/event_loop.h"
#include "support/screenshot.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace tovrik;
using namespace testsupport;

namespace {

// Used both for rendering and for turning points into pixels, so the two can't drift apart. 72
// points become 200 pixels.
constexpr double kDpi = 200;

// Keeps the event loop running while the generator works, and marks the test as failed if the
// future isn't finished within the limit.
QByteArray generated(QFuture<QByteArray> future)
{
    EXPECT_TRUE(processEventsUntil([&] { return future.isFinished(); }, 60000));
    return future.result();
}

// The text of the one QR code in `area` of the page image, or nothing.
std::optional<QString> decodeQr(const QImage &page, const QRectF &area)
{
    // toAlignedRect() rounds outwards, so pixels that the label covers only partly stay in the
    // crop. The view below points into this copy, which must live until the decoding is done.
    const QImage crop = page.copy(area.toAlignedRect()).convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(crop.constBits(), crop.width(), crop.height(), ZXing::ImageFormat::Lum, static_cast<int>(crop.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode).setTryHarder(true));
    // No readable code gives nullopt, which keeps it apart from a code with empty text.
    if (!result.isValid())
        return std::nullopt;
    return QString::fromStdString(result.text());
}

// Where the page views' units land on a PDF page of the application's setup: the A4 image
// fitted and centred inside the margins.
class Placement {
public:
    Placement(const pagepress::PageSetup &setup, const QSizeF &pagePoints)
    {
        // Rounding up makes the image slightly larger than the page: at a ratio of 2, a width of
        // 595.3 gives 1190.6, so 1191 pixels or 595.5 units. Taking off 1e-6 first keeps a product
        // that is whole but for rounding noise from gaining an extra pixel.
        const double ratio = setup.pixelRatio();
        // The page image covers whole pixels of the capture area.
        const QSizeF image(std::ceil(kA4.width() * ratio - 1e-6) / ratio, std::ceil(kA4.height() * ratio - 1e-6) / ratio);
        m_inside = QRectF(QPointF(0, 0), pagePoints).adjusted(setup.margins, setup.margins, -setup.margins, -setup.margins);
        const QRectF placed = pagepress::fitCentred(image, m_inside);
        // The width alone gives the scale, and points() uses it for both directions. It is
        // measured against the rounded image, not against kA4, as that is what was placed.
        m_scale = placed.width() / image.width();
        m_origin = placed.topLeft();
    }
    // A rectangle of page units in points.
    QRectF points(const QRectF &units) const
    {
        return QRectF(m_origin + units.topLeft() * m_scale, units.size() * m_scale);
    }
    const QRectF &inside() const { return m_inside; }

private:
    QRectF m_inside;
    double m_scale = 1;
    QPointF m_origin;
};

// Renders every page, then checks that each expected label lies inside the margins and that the
// QR code inside it decodes to the expected code, in order.
void expectLabelsReadBack(const QByteArray &bytes, const QList<QList<QRectF>> &labelsPerPage, const QStringList &codes)
{
    LoadedPdf pdf(bytes);
    ASSERT_TRUE(pdf.ok());
    // Has to stop the check here, since the loop below takes the expected rectangles by page
    // number.
    ASSERT_EQ(pdf.pages(), labelsPerPage.size());
    const pagepress::PageSetup setup = PrintPdfActions::createPageSetup(nullptr);
    QStringList decoded;
    for (int page = 0; page < pdf.pages(); ++page) {
        const Placement placement(setup, pdf.pagePoints(page));
        const QImage image = pdf.render(page, kDpi);
        for (const QRectF &units : labelsPerPage[page]) {
            const QRectF label = placement.points(units);
            EXPECT_TRUE(placement.inside().contains(label)) << "page " << page + 1 << " label outside the margins";
            // Points are 1/72 inch, so a label 141.5 points wide covers about 393 pixels at 200
            // dpi.
            const QRectF pixels(label.topLeft() * kDpi / 72, label.size() * kDpi / 72);
            // A label that can't be read still takes its place in the list, so the comparison
            // shows which one failed and the later codes don't move up.
            decoded.append(decodeQr(image, pixels).value_or(QStringLiteral("<none>")));
        }
    }
    EXPECT_EQ(decoded, codes);
}

QStringList codesOf(const QList<ItemWithLabels> &items)
{
    QStringList codes;
    for (const ItemWithLabels &item : items)
        codes.append(item.item.itemId);
    return codes;
}

// Covers both page kinds for each size: grid pages, and pages with a single label in the centre.
TEST(PdfReadBackTest, FullGridPagesAndOneLabelPagesDecodeEveryCodeInOrderInsideTheMargins)
{
    for (LabelSize size : {LabelSize::small, LabelSize::medium, LabelSize::square}) {
        SCOPED_TRACE(enumName(size).toStdString());
        const LabelGridLayout layout = labelGridCalculator.calculateLayout(size);
        const int perPage = layout.maxLabelsPerPage;
        // A full page, then a page with one label.
        const QList<ItemWithLabels> items = numberedItems(perPage + 1);
        const QByteArray grid = generated(PdfLabelGeneratorImpl().generate(labelsState(size, perPage), items,
                                                                          PrintPdfActions::createPageSetup(nullptr), {}));
        expectLabelsReadBack(grid,
                             {GridLabelPage::labelRects(layout, perPage, perPage, kA4), GridLabelPage::labelRects(layout, 1, perPage, kA4)},
                             codesOf(items));

        const QList<ItemWithLabels> two = numberedItems(2, 100);
        const QByteArray single =
            generated(PdfLabelGeneratorImpl().generate(labelsState(size, 1), two, PrintPdfActions::createPageSetup(nullptr), {}));
        // Each of the two pages has one label at the same spot, so one rectangle serves for both.
        const QRectF centre = ItemLabelPage::labelRect(size, kA4);
        expectLabelsReadBack(single, {{centre}, {centre}}, codesOf(two));
    }
}

// A camera's view of part of a printed labels page: every code in it reads in one pass of the
// scanner's decoder.
TEST(PdfReadBackTest, AFrameOfEightOrSixteenLabelsOfTheLabelsPageReadsWhole)
{
    const LabelGridLayout layout = labelGridCalculator.calculateLayout(LabelSize::small);
    const QList<ItemWithLabels> items = numberedItems(layout.maxLabelsPerPage);
    LoadedPdf pdf(generated(PdfLabelGeneratorImpl().generate(labelsState(LabelSize::small, layout.maxLabelsPerPage), items,
                                                             PrintPdfActions::createPageSetup(nullptr), {})));
    ASSERT_TRUE(pdf.ok());
    // About what a phone held over the sheet sees: 150 dots per inch of paper.
    constexpr double frameDpi = 150;
    const QImage page = pdf.render(0, frameDpi).convertToFormat(QImage::Format_Grayscale8);
    const Placement placement(PrintPdfActions::createPageSetup(nullptr), pdf.pagePoints(0));
    const QList<QRectF> labels = GridLabelPage::labelRects(layout, layout.maxLabelsPerPage, layout.maxLabelsPerPage, kA4);
    // The frames are meant to hold whole rows. With 4 columns, 8 labels are two rows and 16 are
    // four.
    ASSERT_GE(layout.columns, 4);
    for (const int count : {8, 16}) {
        // Whole rows from the top left, with a little paper around them.
        QRectF frame;
        QStringList expected;
        for (int i = 0; i < count; ++i) {
            const QRectF points = placement.points(labels[i]);
            // Grows the frame label by label. It starts as a null rectangle, which adds nothing to
            // a union, so the page's corner isn't drawn in.
            frame |= QRectF(points.topLeft() * frameDpi / 72, points.size() * frameDpi / 72);
            expected << items[i].item.itemId;
        }
        // The border of 20 pixels is about 3.4 mm of paper at 150 dpi.
        const QImage cut = page.copy(frame.adjusted(-20, -20, 20, 20).toAlignedRect());
        // The view only points to the pixels of cut, which must therefore outlive the call to
        // decodeCodes().
        const scanner::LuminanceView view{cut.constBits(), cut.width(), cut.height(), int(cut.bytesPerLine()), 1, scanner::PixelLayout::gray};
        QStringList read;
        for (const scanner::DetectedCode &code : scanner::decodeCodes(view))
            read << code.rawText.value_or(QString());
        // Both lists are sorted because only the set of codes matters here, not the order in which
        // the decoder finds them. A missing or doubled code still fails the comparison.
        read.sort();
        expected.sort();
        EXPECT_EQ(read, expected) << count << " labels";
    }
}

// An item without a code still gets a readable QR code, which says "preview", while the text below
// it shows a different placeholder.
TEST(PdfReadBackTest, AnEmptyCodePrintsAPreviewCodeAndTheTextItemId)
{
    const QList<ItemWithLabels> items{withLabels(printedItem("i1", "Nameless code", ""))};
    const QByteArray bytes =
        generated(PdfLabelGeneratorImpl().generate(labelsState(LabelSize::square, 1), items, PrintPdfActions::createPageSetup(nullptr), {}));
    expectLabelsReadBack(bytes, {{ItemLabelPage::labelRect(LabelSize::square, kA4)}}, {"preview"});

    // The text under the code reads ITEM-ID: the label draws as one whose code is that text,
    // apart from the QR code itself.
    const auto draw = [](const QString &code, bool hideQr) {
        QImage image(300, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const QRectF rect(0, 0, 300, 300);
        ItemLabelBody(ItemLabelContent{code, QString("Name"), std::nullopt, std::nullopt, true}).paint(painter, rect);
        if (hideQr)
            painter.fillRect(ItemLabelBody::qrRect(rect).adjusted(-1, -1, 1, 1), Qt::white);
        return image;
    };
    EXPECT_EQ(draw("", true), draw("ITEM-ID", true));
    // The counter-check: a single changed letter must give a different picture, which proves that
    // the equality above really depends on the text.
    EXPECT_NE(draw("", true), draw("ITEM-IE", true));
}

// Saves what a PDF page shows for a reviewer.
void saveRendered(const QByteArray &bytes, int page, const QString &name)
{
    LoadedPdf pdf(bytes);
    QLabel view;
    view.setPixmap(QPixmap::fromImage(pdf.render(page, 96)));
    // The label takes the size of its pixmap, so the screenshot shows the page at full size and
    // uncut.
    view.resize(view.sizeHint());
    saveScreenshot(view, name, QStringLiteral("light"));
}

TEST(PdfReadBackTest, RenderedPagesForReview)
{
    // Without a folder there is nowhere to put the pictures, so the test is skipped and doesn't
    // count as passed.
    if (qEnvironmentVariableIsEmpty("ORDOVA_SCREENSHOT_DIR"))
        GTEST_SKIP() << "no screenshot folder";
    const pagepress::PageSetup setup = PrintPdfActions::createPageSetup(nullptr);
    // The first four items are changed to strain the layout: a long name with accents, a long
    // description, an expiration date and a code too long for one line.
    QList<ItemWithLabels> items = numberedItems(32);
    items[0].item.name = QStringLiteral("Žluťoučký kůň s velmi dlouhým názvem");
    items[1].item.description = QStringLiteral("Cordless drill with two batteries and a case");
    items[2].item.expirationDate = foundation::DateTime::fromLocalParts(2025, 3, 5);
    items[3].item.itemId = QStringLiteral("A-VERY-LONG-CODE-THAT-WRAPS-0004");
    PrintingFormatState state = labelsState(LabelSize::small, 32).copyWith({.showDescription = true, .showExpiration = true});
    saveRendered(generated(PdfLabelGeneratorImpl().generate(state, items, setup, {})), 0, "pdf-labels-small-grid");
    state = state.copyWith({.labelSize = LabelSize::square, .itemsPerPage = 15});
    // 14 labels on a page for 15 leave the last row one short, so the picture also shows how an
    // unfilled row is placed.
    saveRendered(generated(PdfLabelGeneratorImpl().generate(state, items.mid(0, 14), setup, {})), 0, "pdf-labels-square-grid");
    state = state.copyWith({.labelSize = LabelSize::medium, .itemsPerPage = 1});
    // Takes the second item, the one with the long description.
    saveRendered(generated(PdfLabelGeneratorImpl().generate(state, items.mid(1, 1), setup, {})), 0, "pdf-labels-single");

    items[0].location = printedLabel("Kitchen", LabelType::location);
    items[0].type = printedLabel("Tools", LabelType::type);
    items[0].tags = {printedLabel("red", LabelType::tag), printedLabel("blue", LabelType::tag)};
    const TableColumnHeaders headers{"ID", "Name", "Description", "Location", "Type", "Tags", "Qty", "Exp.", "Notes"};
    const TableExportColumnConfig columns{true, true, true, true, true, true, true};
    // 20 rows need two pages at 16 rows each, and only the first is saved.
    saveRendered(generated(PdfTableGeneratorImpl().generate(columns, headers, items.mid(0, 20), setup, {})), 0, "pdf-table");
}

} // namespace
