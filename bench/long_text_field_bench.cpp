// The description field (a five-line text field) given a megabyte without a blank, against one
// given a megabyte of words, and a key typed at the end of each: what opening the edit sheet of
// an imported item with such a description, and typing in it, cost. Prints the ratios.

#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/theme/app_theme.h"

#include "ratio_reporter.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <benchmark/benchmark.h>

using namespace tovrik_ui;

namespace {

// Parent of the field each benchmark builds. It points at a local window of main and is set only
// around the run, so the benchmarks must not be started outside that span.
QWidget *host = nullptr;

const QString kMegabyte = QString(1 << 20, QLatin1Char('x'));
// The sentence is 31 characters with its trailing space, so 33,825 copies give 1,048,575
// characters, one fewer than kMegabyte: the two texts differ in their break points, not in size.
const QString kWords = QStringLiteral("Spare batteries in the drawer. ").repeated((1 << 20) / 31);

void setText(benchmark::State &state, const QString &text)
{
    CTextInput field({.multiline = true}, host);
    field.resize(360, 200);
    for (auto _ : state) {
        // Emptied first so that each pass sets the text into an empty field, not over the same
        // text from the pass before. This clearing is timed too.
        field.setText(QString());
        field.setText(text);
        field.plainTextEdit()->viewport()->repaint();
    }
}

void typeAKey(benchmark::State &state, const QString &text)
{
    CTextInput field({.multiline = true}, host);
    field.resize(360, 200);
    field.setText(text);
    // Edits go straight to the document through a cursor of its own, so no key event is sent and
    // the widget's own cursor is not used.
    QTextCursor end(field.plainTextEdit()->document());
    end.movePosition(QTextCursor::End);
    for (auto _ : state) {
        end.insertText(QStringLiteral("y"));
        // Taking the letter out again keeps the length constant however many iterations run, and
        // leaves the cursor at the end. One iteration therefore times two edits.
        end.deletePreviousChar();
        field.plainTextEdit()->viewport()->repaint();
    }
}

void BM_FieldGivenAnUnbrokenMegabyte(benchmark::State &state) { setText(state, kMegabyte); }
void BM_FieldGivenAMegabyteOfWords(benchmark::State &state) { setText(state, kWords); }
void BM_KeyInAnUnbrokenMegabyte(benchmark::State &state) { typeAKey(state, kMegabyte); }
void BM_KeyInAMegabyteOfWords(benchmark::State &state) { typeAKey(state, kWords); }

BENCHMARK(BM_FieldGivenAnUnbrokenMegabyte)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_FieldGivenAMegabyteOfWords)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_KeyInAnUnbrokenMegabyte)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_KeyInAMegabyteOfWords)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();

} // namespace

int main(int argc, char **argv)
{
    // Must precede QApplication, which picks its platform plugin when constructed. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QWidget window;
    AppTheme::install(&window, lightColorScheme(), TextTable{});
    window.resize(400, 300);
    window.show();
    host = &window;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("The field given a 1 MB unbroken text / a 1 MB text of words", "BM_FieldGivenAnUnbrokenMegabyte", "BM_FieldGivenAMegabyteOfWords");
    reporter.printRatio("A key typed in a 1 MB unbroken text / in a 1 MB text of words", "BM_KeyInAnUnbrokenMegabyte", "BM_KeyInAMegabyteOfWords");
    host = nullptr;
    benchmark::Shutdown();
    return 0;
}
