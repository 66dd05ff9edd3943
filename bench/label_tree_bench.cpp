// Turning the labels of a register into the tree of selection rows and flattening it, as a label
// sheet or picker does when it opens, for 500, 5,000 and 20,000 labels (trees up to six levels
// deep), against a bare baseline that only sorts the same labels by name. The conversion visits
// each label once and finds ancestors through an id index, so it should grow about linearly.

#include "tovrik/presentation/extensions/label_list_to_selection_items.h"

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace tovrik;

namespace {

// Roots of ten children each, down to six levels, named so that sorting has work to do.
QList<Label> labels(int count)
{
    QList<Label> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        Label label;
        label.id = QStringLiteral("label-%1").arg(i);
        label.name = QStringLiteral("%1 shelf %2").arg(QChar(u'A' + (i * 7919) % 26)).arg(i);
        label.iconCode = 0xE2C2;
        label.iconBackgroundColor = QStringLiteral("#ff5155d1");
        const int parent = (i - 1) / 10;
        if (i > 0 && i % 1111 != 0)
            label.parentId = QStringLiteral("label-%1").arg(parent);
        list.append(label);
    }
    return list;
}

void LabelTree(benchmark::State &state)
{
    const QList<Label> input = labels(int(state.range(0)));
    for (auto _ : state) {
        const QList<SelectionSheetItem> rows =
            SelectionItemListToBottomSheetItems::flatten(LabelListToSelectionItems::toSelectionItems(input));
        benchmark::DoNotOptimize(rows.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SortByNameBaseline(benchmark::State &state)
{
    const QList<Label> input = labels(int(state.range(0)));
    for (auto _ : state) {
        QList<Label> sorted = input;
        std::stable_sort(sorted.begin(), sorted.end(), [](const Label &a, const Label &b) { return a.name < b.name; });
        benchmark::DoNotOptimize(sorted.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(LabelTree)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(SortByNameBaseline)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
