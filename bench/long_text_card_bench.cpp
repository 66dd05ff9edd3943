// An item card built, laid out and painted at a list's width: with a description of a megabyte
// without a space (pasted in, or imported) against one of a short sentence, in the grid's compact
// card and the list's full one. A full card shows up to fifty lines, so it is also held against
// one whose description of words fills as many. Prints the ratios; the goal is at most 2x.
// Then the description field (a five-line text field) given such a megabyte against a megabyte of
// words, and a key typed at the end of each: what opening the edit sheet of an imported item and
// typing in it cost (the platform's editor lays the whole paragraph out again on every key).

#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/components/item/item_card.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/theme/app_theme.h"

#include "ratio_reporter.h"

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QTextCursor>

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

const QString kMegabyteOfWords = QStringLiteral("Spare batteries in the drawer. ").repeated((1 << 20) / 31);

void fieldGiven(benchmark::State &state, const QString &text)
{
    tovrik_ui::CTextInput field({.multiline = true}, host);
    field.resize(kWidth, 200);
    for (auto _ : state) {
        field.setText(QString());
        field.setText(text);
        field.plainTextEdit()->viewport()->repaint();
    }
}

void keyTypedIn(benchmark::State &state, const QString &text)
{
    tovrik_ui::CTextInput field({.multiline = true}, host);
    field.resize(kWidth, 200);
    field.setText(text);
    QTextCursor end(field.plainTextEdit()->document());
    end.movePosition(QTextCursor::End);
    for (auto _ : state) {
        end.insertText(QStringLiteral("y"));
        end.deletePreviousChar();
        field.plainTextEdit()->viewport()->repaint();
    }
}

void BM_FieldGivenAnUnbrokenMegabyte(benchmark::State &state) { fieldGiven(state, kMegabyte); }
void BM_FieldGivenAMegabyteOfWords(benchmark::State &state) { fieldGiven(state, kMegabyteOfWords); }
void BM_KeyInAnUnbrokenMegabyte(benchmark::State &state) { keyTypedIn(state, kMegabyte); }
void BM_KeyInAMegabyteOfWords(benchmark::State &state) { keyTypedIn(state, kMegabyteOfWords); }

BENCHMARK(BM_FieldGivenAnUnbrokenMegabyte)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_FieldGivenAMegabyteOfWords)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_KeyInAnUnbrokenMegabyte)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_KeyInAMegabyteOfWords)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();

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
    // Shown, so the text field lays its text out and paints as it does on screen.
    window.resize(kWidth + 40, 300);
    window.show();
    host = &window;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("A compact card of a 1 MB unbroken description / of a short one", "BM_CompactCardMegabyteDescription",
                        "BM_CompactCardShortDescription", 2);
    reporter.printRatio("A full card of a 1 MB unbroken description / of a short one", "BM_FullCardMegabyteDescription",
                        "BM_FullCardShortDescription");
    reporter.printRatio("A full card of a 1 MB unbroken description / of words filling its lines", "BM_FullCardMegabyteDescription",
                        "BM_FullCardFullOfWords", 2);
    reporter.printRatio("The description field given a 1 MB unbroken text / a 1 MB text of words", "BM_FieldGivenAnUnbrokenMegabyte",
                        "BM_FieldGivenAMegabyteOfWords");
    reporter.printRatio("A key typed in a 1 MB unbroken text / in a 1 MB text of words", "BM_KeyInAnUnbrokenMegabyte", "BM_KeyInAMegabyteOfWords");
    host = nullptr;
    benchmark::Shutdown();
    return 0;
}
