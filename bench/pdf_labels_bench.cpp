// Label PDFs as the application makes them (PdfLabelGeneratorImpl with the print page's setup:
// A4, pixel ratio 4, assembled on a worker) against the floor of the raster design: a bare loop
// that paints the same label grid with QPainter into page images at the same pixel ratio, encodes
// them as PNG and places them with QPdfWriter. 1,000 small labels at 32 per page, and 100 labels at
// 1 per page. Prints the ratios (goal: at most 1.3x), the bytes per page, and how far the resident
// memory grows for 1,000 and 10,000 labels (goal: flat apart from the document's bytes).

#include "pagepress/pdf_assembly.h"
#include "pagepress/render_ui.h"
#include "tovrik/domain/printing/label_grid_calculator.h"
#include "tovrik/presentation/printing/pdf/grid_label_page.h"
#include "tovrik/presentation/printing/pdf/item_label_page.h"
#include "tovrik/presentation/printing/pdf/pdf_label_generator_impl.h"
#include "tovrik/presentation/printing/print_pdf_actions.h"

#include "process_memory.h"
#include "ratio_reporter.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <cmath>

#include <malloc.h>

using namespace tovrik;

namespace {

QList<ItemWithLabels> makeItems(int count)
{
    QList<ItemWithLabels> items;
    const auto t = foundation::DateTime::fromUtcParts(2025, 1, 1);
    for (int i = 0; i < count; ++i) {
        const Item item{.id = QStringLiteral("item-%1").arg(i), .name = QStringLiteral("Item number %1").arg(i), .count = 1,
                        .instancesType = ItemInstancesType::independent, .itemId = QStringLiteral("TOV-%1").arg(i, 5, 10, QLatin1Char('0')),
                        .description = std::nullopt, .expirationDate = std::nullopt, .lastCheckinDatetime = std::nullopt,
                        .locationId = std::nullopt, .typeId = std::nullopt, .lastModifiedByUserId = std::nullopt,
                        .lastPrintedAt = std::nullopt, .lastPrintedCount = std::nullopt, .lastPrintedByUserId = std::nullopt,
                        .organizationId = QString(), .createdAt = t, .updatedAt = t};
        items.append(ItemWithLabels{.item = item, .location = std::nullopt, .type = std::nullopt, .tags = {},
                                    .lastModifiedByUserName = std::nullopt, .lastModifiedByUserEmail = std::nullopt});
    }
    return items;
}

PrintingFormatState stateFor(int perPage) { return PrintingFormatState{}.copyWith({.labelSize = LabelSize::small, .itemsPerPage = perPage}); }

QByteArray awaitBytes(QFuture<QByteArray> future)
{
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return future.result();
}

// The growth of the resident memory above what it was when measuring began.
class PeakMemory {
public:
    PeakMemory()
    {
        // Memory freed by earlier runs goes back to the system first, so that it is not reused
        // unseen.
        malloc_trim(0);
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        m_start = double(bench::processMemoryKb("VmRSS")) * 1024;
    }
    double growth() const { return double(bench::processMemoryKb("VmHWM")) * 1024 - m_start; }

private:
    double m_start = 0;
};

// The floor: the same labels painted straight into page images, encoded and placed.
QByteArray bareRaster(const PrintingFormatState &state, const QList<ItemWithLabels> &items)
{
    const pagepress::PageSetup setup = PrintPdfActions::createPageSetup(nullptr);
    const double ratio = setup.pixelRatio();
    const QSizeF page(LabelGridCalculator::pageWidthPx, LabelGridCalculator::pageHeightPx);
    const LabelGridLayout layout = labelGridCalculator.calculateLayout(state.labelSize);
    const int perPage = std::min(state.itemsPerPage, layout.maxLabelsPerPage);
    const QList<LabelData> labels = expandItemsToLabels(state, items);
    const QString locale = labelDateLocaleTag();

    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
    QPainter pdf(&writer);
    pdf.setRenderHint(QPainter::LosslessImageRendering);
    const QRectF inside = QRectF(writer.pageLayout().fullRectPoints()).adjusted(20, 20, -20, -20);
    for (qsizetype start = 0; start < labels.size(); start += perPage) {
        QImage image(static_cast<int>(std::ceil(page.width() * ratio)), static_cast<int>(std::ceil(page.height() * ratio)), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            const qsizetype count = std::min<qsizetype>(perPage, labels.size() - start);
            const QList<QRectF> rects = perPage == 1 ? QList<QRectF>{ItemLabelPage::labelRect(state.labelSize, page)}
                                                     : GridLabelPage::labelRects(layout, static_cast<int>(count), perPage, page);
            for (qsizetype i = 0; i < count; ++i)
                ItemLabelBody(labels[start + i].contentFor(state, locale)).paint(painter, rects[i]);
        }
        const QByteArray png = pagepress::RenderUI::encodePng(image);
        image = QImage();
        const QImage placed = QImage::fromData(png, "PNG");
        if (start > 0)
            writer.newPage();
        pdf.drawImage(pagepress::fitCentred(placed.size(), inside), placed);
    }
    pdf.end();
    return document;
}

void report(benchmark::State &state, const QByteArray &document, int pages, double peak)
{
    state.counters["pages"] = pages;
    state.counters["bytes_per_page"] = static_cast<double>(document.size()) / pages;
    state.counters["doc_MB"] = document.size() / 1e6;
    state.counters["peak_growth_MB"] = peak / 1e6;
    state.counters["growth_less_doc_MB"] = (peak - document.size()) / 1e6;
}

// Makes the document of `labels` labels at `perPage` per page with `make`, measuring it.
template <typename Make>
void measure(benchmark::State &state, Make make)
{
    const int labels = static_cast<int>(state.range(0));
    const int perPage = static_cast<int>(state.range(1));
    const QList<ItemWithLabels> items = makeItems(labels);
    QByteArray document;
    double peak = 0;
    for (auto _ : state) {
        document.clear();
        const PeakMemory memory;
        document = make(stateFor(perPage), items);
        peak = memory.growth();
    }
    report(state, document, (labels + perPage - 1) / perPage, peak);
}

void BM_Generator(benchmark::State &state)
{
    measure(state, [](const PrintingFormatState &settings, const QList<ItemWithLabels> &items) {
        return awaitBytes(PdfLabelGeneratorImpl().generate(settings, items, PrintPdfActions::createPageSetup(nullptr), {}));
    });
}

void BM_BareRaster(benchmark::State &state) { measure(state, bareRaster); }

BENCHMARK(BM_BareRaster)->Args({1000, 32})->Args({100, 1})->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_Generator)->Args({1000, 32})->Args({100, 1})->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);
// Memory at ten times the labels: the peak should grow only by the document's own bytes.
BENCHMARK(BM_Generator)->Args({10000, 32})->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("1,000 small labels, 32 per page: generator / bare raster", "BM_Generator/1000/32", "BM_BareRaster/1000/32", 1.3);
    reporter.printRatio("100 labels, 1 per page: generator / bare raster", "BM_Generator/100/1", "BM_BareRaster/100/1", 1.3);
    benchmark::Shutdown();
    return 0;
}
