// A tap on a row of the items selection sheet with 100 and with 100,000 items chosen (as after
// "Add all below"): the selection's change reaching its watcher and the 100 listed rows marked
// from it again. The selection is shared by reference and changed in place, so the tap should cost
// the same at both sizes (goal: at most 2x).

#include "ratio_reporter.h"

#include "foundation/providers/provider_container.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/item_selection_bridge.h"
#include "tovrik/presentation/providers/selection_sheet_state.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace tovrik;

namespace {

const QString sheetId = QStringLiteral("item_selection_sheet");
constexpr int listedRows = 100;

void BM_TapWithSelected(benchmark::State &state)
{
    const int chosen = static_cast<int>(state.range(0));
    QStringList ids;
    ids.reserve(chosen);
    for (int i = 0; i < chosen; ++i)
        ids.append(QStringLiteral("item-%1").arg(i));
    QList<SelectionSheetItem> listed;
    for (int i = 0; i < listedRows; ++i)
        listed.append(SelectionSheetItem{.id = ids[i], .title = QStringLiteral("Item %1").arg(i)});

    foundation::ProviderContainer container;
    const auto provider = selectionSheetStateProvider(sheetId);
    ItemSelectionBridge::select(container, sheetId, ids);
    // The list's watcher: it marks the listed rows from the selection it is told.
    qint64 marked = 0;
    auto watching = container.listen(provider, [&](const SelectedIds &selected) {
        for (const SelectionSheetItem &row : listed)
            marked += ItemSelectionBridge::row(row, selected).selected ? 1 : 0;
    });
    int tapped = 0;
    for (auto _ : state) {
        ItemSelectionBridge::toggle(container, sheetId, ids[tapped % listedRows], true);
        ++tapped;
        benchmark::DoNotOptimize(marked);
    }
    state.counters["selected"] = static_cast<double>(chosen);
}

} // namespace

BENCHMARK(BM_TapWithSelected)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("a tap with 100,000 selected against 100", "BM_TapWithSelected/100000", "BM_TapWithSelected/100", 2.0);
    benchmark::Shutdown();
    return 0;
}
