// A selection list of 300, 3,000 and 30,000 entries in a sheet's scrolling view: showing it (the
// rows near the view built, laid out and painted once) and scrolling it by a screenful per step.
// Only the rows near the view are made, so both should cost nearly the same at every size.

#include "tovrik_ui/components/select/c_sliver_bottom_sheet_select.h"
#include "tovrik_ui/modal_sheet/lazy_column.h"
#include "tovrik_ui/modal_sheet/segment_scroll_view.h"
#include "tovrik_ui/theme/app_theme.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>

using namespace tovrik_ui;

namespace {

QList<CBottomSheetSelectItem> entries(int count)
{
    QList<CBottomSheetSelectItem> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        CBottomSheetSelectItem item;
        item.title = QStringLiteral("Shelf %1 in the garage").arg(i);
        if (i % 3 == 0)
            item.subtitle = UiText(QStringLiteral("Garage / rack %1").arg(i / 3));
        item.id = QString::number(i);
        item.icon = IconData{0xE2C2};
        item.iconBackgroundColor = QColor::fromRgba(0xFF42AF8B);
        item.selected = i % 7 == 0;
        list.append(item);
    }
    return list;
}

// A sheet-sized window with the list as its scrolling content.
class SheetFrame : public QWidget {
public:
    explicit SheetFrame(const QList<CBottomSheetSelectItem> &items)
    {
        AppTheme::install(this, lightColorScheme());
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        view = new SegmentScrollView(new CSliverBottomSheetSelect({.items = items, .bottomPadding = 64}));
        column->addWidget(view);
        resize(524, 720);
    }
    void frame()
    {
        QApplication::processEvents();
        QApplication::processEvents();
        image.fill(Qt::transparent);
        render(&image);
    }
    SegmentScrollView *view;
    QImage image{524, 720, QImage::Format_ARGB32_Premultiplied};
};

void BM_ShowSelectionList(benchmark::State &state)
{
    const QList<CBottomSheetSelectItem> items = entries(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SheetFrame frame(items);
        frame.show();
        frame.frame();
        benchmark::DoNotOptimize(frame.image.constBits());
    }
}

void BM_ScrollSelectionList(benchmark::State &state)
{
    SheetFrame frame(entries(static_cast<int>(state.range(0))));
    frame.show();
    frame.frame();
    QScrollBar *bar = frame.view->verticalScrollBar();
    for (auto _ : state) {
        const int next = bar->value() + 720;
        bar->setValue(next > bar->maximum() ? 0 : next);
        frame.frame();
        benchmark::DoNotOptimize(frame.image.constBits());
    }
    state.counters["rows built"] = static_cast<double>(frame.findChild<LazyColumn *>()->builtIndexes().size());
}

} // namespace

BENCHMARK(BM_ShowSelectionList)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollSelectionList)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
