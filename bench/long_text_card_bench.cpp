// An item card built, laid out and painted at a list's width: with a description of a megabyte
// without a space (pasted in, or imported) against one of a short sentence, in the grid's compact
// card and the list's full one. A full card shows up to fifty lines, so it is also held against
// one whose description of words fills as many. Prints the ratios; the goal is at most 2x.

#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/components/item/item_card.h"
#include "tovrik_ui/theme/app_theme.h"

#include "ratio_reporter.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

using namespace tovrik;

namespace {

constexpr int kWidth = 360;

QWidget *host = nullptr;

ItemWithLabels itemWith(const QString &description)
{
    ItemWithLabels i;
    i.item.id = QStringLiteral("drill");
    i.item.name = QStringLiteral("Cordless drill");
    i.item.itemId = QStringLiteral("TOOLS-000123");
    i.item.count = 1;
    i.item.description = description;
    return i;
}

void showCard(benchmark::State &state, const QString &description, bool compact)
{
    const ItemWithLabels item = itemWith(description);
    QImage image(kWidth, 2000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        ItemCard card(item, {.compact = compact}, host);
        const int height = card.heightForWidth(kWidth);
        card.resize(kWidth, height);
        card.render(&image);
        benchmark::DoNotOptimize(height);
    }
}

const QString kShort = QStringLiteral("Spare batteries in the kitchen drawer.");
const QString kMegabyte = QString(1 << 20, QLatin1Char('x'));
const QString kWords = QStringLiteral("Spare batteries, a tape measure and the screwdrivers sit in the kitchen drawer. ").repeated(60);

void BM_CompactCardShortDescription(benchmark::State &state) { showCard(state, kShort, true); }
void BM_CompactCardMegabyteDescription(benchmark::State &state) { showCard(state, kMegabyte, true); }
void BM_FullCardShortDescription(benchmark::State &state) { showCard(state, kShort, false); }
void BM_FullCardMegabyteDescription(benchmark::State &state) { showCard(state, kMegabyte, false); }
void BM_FullCardFullOfWords(benchmark::State &state) { showCard(state, kWords, false); }

BENCHMARK(BM_CompactCardShortDescription)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_CompactCardMegabyteDescription)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_FullCardShortDescription)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_FullCardMegabyteDescription)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_FullCardFullOfWords)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QWidget window;
    tovrik_ui::AppTheme::install(&window, tovrik_ui::lightColorScheme(),
                                 tovrik_ui::TextTable::of(AppLocale(AppLocale::en).buildSync(), QStringLiteral("en")));
    host = &window;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("A compact card of a 1 MB unbroken description / of a short one", "BM_CompactCardMegabyteDescription",
                        "BM_CompactCardShortDescription", 2);
    reporter.printRatio("A full card of a 1 MB unbroken description / of a short one", "BM_FullCardMegabyteDescription",
                        "BM_FullCardShortDescription");
    reporter.printRatio("A full card of a 1 MB unbroken description / of words filling its lines", "BM_FullCardMegabyteDescription",
                        "BM_FullCardFullOfWords", 2);
    host = nullptr;
    benchmark::Shutdown();
    return 0;
}
