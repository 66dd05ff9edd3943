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
#include <QFile>
#include <QThread>

#include <benchmark/benchmark.h>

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

template <typename T>
T awaitResult(QFuture<T> future)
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

// The main thread's part alone: every page view of the document drawn into its page image, as
// the renderer draws it for the PDF, and the image dropped.
QByteArray drawingAlone(const PrintingFormatState &state, const QList<ItemWithLabels> &items)
{
    const pagepress::PageSetup setup = PrintPdfActions::createPageSetup(nullptr);
    for (const pagepress::BlankPagePtr &page : PdfLabelGeneratorImpl::pagesFor(state, items)) {
        const QImage image =
            awaitResult(pagepress::RenderUI::captureImage(page, setup.context, setup.quality, setup.captureArea(), setup.scale));
        benchmark::DoNotOptimize(image.constBits());
    }
    return {};
}

// The best time and the peak memory growth of each run, by benchmark, labels and labels per page.
struct Figures {
    double seconds = 0;
    double peakMb = 0;
    double documentMb = 0;
};
enum class Made { drawingAlone, wholePdf };
std::map<std::tuple<Made, int, int>, Figures> figures;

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
void measure(benchmark::State &state, Made made, Make make)
{
    const int labels = static_cast<int>(state.range(0));
    const int perPage = static_cast<int>(state.range(1));
    const QList<ItemWithLabels> items = makeItems(labels);
    QByteArray document;
    double peak = 0;
    double best = 0;
    for (auto _ : state) {
        document.clear();
        const PeakMemory memory;
        QElapsedTimer clock;
        clock.start();
        document = make(stateFor(perPage), items);
        const double seconds = clock.nsecsElapsed() / 1e9;
        best = best > 0 ? std::min(best, seconds) : seconds;
        peak = std::max(peak, memory.growth());
    }
    report(state, document, (labels + perPage - 1) / perPage, peak);
    figures[{made, labels, perPage}] = Figures{.seconds = best, .peakMb = peak / 1e6, .documentMb = document.size() / 1e6};
}

void BM_Generator(benchmark::State &state)
{
    measure(state, Made::wholePdf, [](const PrintingFormatState &settings, const QList<ItemWithLabels> &items) {
        return awaitResult(PdfLabelGeneratorImpl().generate(settings, items, PrintPdfActions::createPageSetup(nullptr), {}));
    });
}

void BM_DrawingAlone(benchmark::State &state) { measure(state, Made::drawingAlone, drawingAlone); }

BENCHMARK(BM_DrawingAlone)->Args({1000, 32})->Args({100, 1})->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_Generator)->Args({1000, 32})->Args({100, 1})->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);
// Memory at ten times the labels: the peak should grow only by the document's own bytes.
BENCHMARK(BM_Generator)->Args({10000, 32})->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void printFigures(const char *what, int labels, int perPage)
{
    const auto drawing = figures.find({Made::drawingAlone, labels, perPage});
    const auto whole = figures.find({Made::wholePdf, labels, perPage});
    if (drawing == figures.end() || whole == figures.end())
        return;
    std::printf("%s: drawing alone %.2f s, whole PDF %.2f s, ratio %.2fx (goal: at most 1.3x); peak memory growth %.0f MB (drawing "
                "alone %.0f MB), document %.1f MB\n",
                what, drawing->second.seconds, whole->second.seconds, whole->second.seconds / drawing->second.seconds, whole->second.peakMb,
                drawing->second.peakMb, whole->second.documentMb);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("Cores: %d (page images compressed on %d threads); times are the best of 2 runs\n", QThread::idealThreadCount(),
                std::max(1, QThread::idealThreadCount() - 1));
    printFigures("1,000 small labels, 32 per page", 1000, 32);
    printFigures("100 labels, 1 per page", 100, 1);
    if (const auto large = figures.find({Made::wholePdf, 10000, 32}); large != figures.end())
        std::printf("10,000 small labels, 32 per page: whole PDF %.2f s; peak memory growth %.0f MB, %.0f MB beyond the document's "
                        "%.1f MB\n",
                    large->second.seconds, large->second.peakMb, large->second.peakMb - large->second.documentMb, large->second.documentMb);
    benchmark::Shutdown();
    return 0;
}
