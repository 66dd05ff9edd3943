// Label PDFs as the application makes them (PdfLabelGeneratorImpl with the print page's setup:
// A4, pixel ratio 4, isolated) against the main thread's part of that work alone: the same page
// views drawn one after another as the renderer draws them, their images dropped. 1,000 small
// labels at 32 per page, and 100 labels at 1 per page. Prints for each the drawing alone, the
// whole PDF, their ratio (goal: at most 1.3x; run it on 4 cores, `taskset -c 0-3`) and how far
// the resident memory grew, and for 10,000 labels how far it grows beyond the document's bytes
// (goal: flat, whatever the page count).

#include "pagepress/render_ui.h"
#include "tovrik/presentation/printing/pdf/pdf_label_generator_impl.h"
#include "tovrik/presentation/printing/print_pdf_actions.h"

#include "process_memory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFutureWatcher>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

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

// The result once the event loop has run the work to its end, idle (not spinning) meanwhile as
// the application's loop is.
template <typename T>
T awaitResult(QFuture<T> future)
{
    if (!future.isFinished()) {
        QEventLoop loop;
        QFutureWatcher<T> watcher;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(future);
        loop.exec();
    }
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

// One turn of the event loop: what a page left for it (the deletion of its view) is done.
void turnTheEventLoop()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

// The main thread's part alone: every page view of the document drawn into its page image, as
// the renderer draws it for the PDF, each in a turn of the event loop, and the image dropped.
QByteArray drawingAlone(const PrintingFormatState &state, const QList<ItemWithLabels> &items)
{
    const pagepress::PageSetup setup = PrintPdfActions::createPageSetup(nullptr);
    for (const pagepress::BlankPagePtr &page : PdfLabelGeneratorImpl::pagesFor(state, items)) {
        const QImage image =
            awaitResult(pagepress::RenderUI::captureImage(page, setup.context, setup.quality, setup.captureArea(), setup.scale));
        benchmark::DoNotOptimize(image.constBits());
        turnTheEventLoop();
    }
    return {};
}

QByteArray wholePdf(const PrintingFormatState &state, const QList<ItemWithLabels> &items)
{
    return awaitResult(PdfLabelGeneratorImpl().generate(state, items, PrintPdfActions::createPageSetup(nullptr), {}));
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.size() % 2 ? values[values.size() / 2] : (values[values.size() / 2 - 1] + values[values.size() / 2]) / 2;
}

// What a case measured: the medians of its runs, and the largest memory growth of the whole PDF.
struct Figures {
    double drawingSeconds = 0;
    double wholeSeconds = 0;
    double ratio = 0;
    double peakMb = 0;
    double documentMb = 0;
};
std::map<std::pair<int, int>, Figures> figures;

// The document of `labels` labels at `perPage` per page, each iteration drawn alone and then made
// whole right after, so that the two meet the same load of a shared machine; the ratio is taken
// run by run.
void BM_LabelPdf(benchmark::State &state)
{
    const int labels = static_cast<int>(state.range(0));
    const int perPage = static_cast<int>(state.range(1));
    const QList<ItemWithLabels> items = makeItems(labels);
    const PrintingFormatState settings = stateFor(perPage);
    QList<double> drawing, whole, ratios;
    QByteArray document;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Both start as a document does, without page-sized memory at hand: what the run before
        // freed goes back to the system (PeakMemory does the same before the whole PDF).
        malloc_trim(0);
        QElapsedTimer clock;
        clock.start();
        drawingAlone(settings, items);
        drawing.append(clock.nsecsElapsed() / 1e9);
        document.clear();
        const PeakMemory memory;
        state.ResumeTiming();
        clock.start();
        document = wholePdf(settings, items);
        whole.append(clock.nsecsElapsed() / 1e9);
        peak = std::max(peak, memory.growth());
        ratios.append(whole.last() / drawing.last());
    }
    const Figures measured{.drawingSeconds = median(drawing), .wholeSeconds = median(whole), .ratio = median(ratios),
                           .peakMb = peak / 1e6, .documentMb = document.size() / 1e6};
    state.counters["drawing_s"] = measured.drawingSeconds;
    state.counters["ratio"] = measured.ratio;
    state.counters["pages"] = (labels + perPage - 1) / perPage;
    state.counters["doc_MB"] = measured.documentMb;
    state.counters["peak_growth_MB"] = measured.peakMb;
    figures[{labels, perPage}] = measured;
}

// Memory at ten times the labels: the peak should grow only by the document's own bytes.
void BM_LargeDocument(benchmark::State &state)
{
    const QList<ItemWithLabels> items = makeItems(static_cast<int>(state.range(0)));
    const PrintingFormatState settings = stateFor(static_cast<int>(state.range(1)));
    QByteArray document;
    double peak = 0;
    for (auto _ : state) {
        document.clear();
        const PeakMemory memory;
        document = wholePdf(settings, items);
        peak = std::max(peak, memory.growth());
    }
    state.counters["doc_MB"] = document.size() / 1e6;
    state.counters["peak_growth_MB"] = peak / 1e6;
    state.counters["growth_less_doc_MB"] = (peak - document.size()) / 1e6;
}

BENCHMARK(BM_LabelPdf)->Args({1000, 32})->Args({100, 1})->Unit(benchmark::kSecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_LargeDocument)->Args({10000, 32})->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void printFigures(const char *what, int labels, int perPage)
{
    const auto found = figures.find({labels, perPage});
    if (found == figures.end())
        return;
    const Figures &f = found->second;
    std::printf("%s: drawing alone %.2f s, whole PDF %.2f s, ratio %.2fx (goal: at most 1.3x); peak memory growth %.0f MB, "
                "document %.1f MB\n",
                what, f.drawingSeconds, f.wholeSeconds, f.ratio, f.peakMb, f.documentMb);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("Cores: %d (page images encoded on %d threads); medians of each case's runs\n", QThread::idealThreadCount(),
                std::max(1, QThread::idealThreadCount() - 1));
    printFigures("1,000 small labels, 32 per page", 1000, 32);
    printFigures("100 labels, 1 per page", 100, 1);
    benchmark::Shutdown();
    return 0;
}
