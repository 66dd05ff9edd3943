// The items list of the items screen on the items query bench's register of 100,000 items, in
// local-only mode.
// 1. A search typed into the items screen: from the debounced query (the search text applied to
//    the items filter) through the filtered items provider and the list to its first painted page,
//    against the repository query alone (the items-with-labels stream's first list) for the same
//    filter, in turns in the same run; the ratio is printed (goal: at most 1.5x).
// 2. Scrolling the list of 1,000 and of 100,000 items end to end, a screenful per frame: the card
//    widgets alive and the resident memory are printed (goal: the same small widget count for both).

#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/application/use_cases/labels/watch_items_with_labels.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/local_storage/adapters/box_adapter_registrar.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_service.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/presentation/pages/items/items_body_content.h"
#include "tovrik/presentation/providers/items_filter_providers.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"

#include "bench_register.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <iostream>

using namespace tovrik;

namespace {

constexpr int kWidth = 420, kHeight = 800;

// The resident memory of the process in kB (VmRSS).
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

bool processUntil(const std::function<bool()> &done, int timeoutMs = 120'000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) {
            std::cerr << "timed out" << std::endl;
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// A register in a temporary folder with its settings box, as start-up opens them.
struct Register {
    QTemporaryDir directory;
    foundation::LoggerPtr logger = bench::quietLogger();
    PowerSyncDatabasePtr database;
    std::shared_ptr<BoxStore> store = std::make_shared<BoxStore>();
    std::shared_ptr<LocalSettingsService> settings;

    explicit Register(int items)
    {
        database = bench::openRegisterDatabase(directory.filePath("items.db"), logger);
        database->writeTransaction([items](replivo::SqliteConnection &c) { bench::fillRegister(c, items); }).waitForFinished();
        store->init(directory.filePath("box"));
        BoxAdapterRegistrar::registerAdapters(*store);
        settings = std::make_shared<LocalSettingsService>(store, logger);
        settings->init().waitForFinished();
    }

    std::vector<foundation::ProviderOverride> overrides() const
    {
        return {loggerProvider.overrideWithValue(logger), powerSyncInstanceProvider.overrideWithValue(database),
                localSettingsServiceProvider.overrideWithValue(settings), localSettingsInitProvider.overrideWithValue(LocalSettings{})};
    }
};

// The items screen's list in a phone-sized window, painted into an image per frame.
class Screen : public QWidget {
public:
    explicit Screen(foundation::ProviderContainer &container) : m_container(container)
    {
        tovrik_ui::AppTheme::install(this, tovrik_ui::lightColorScheme(),
                                     tovrik_ui::TextTable::of(AppLocale(AppLocale::en).buildSync(), QStringLiteral("en")));
        tovrik_ui::ProviderScope::install(this, container);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(16, 0, 16, 0);
        list = new ItemListContent;
        column->addWidget(list);
        resize(kWidth, kHeight);
        show();
    }
    // Whether the list shows the items the filter's query delivered last.
    bool showsCurrentList() const
    {
        const auto value = m_container.read(filteredItemsProvider);
        return value.hasValue() && !value.isLoading() && list->cardsView()->isVisible() &&
               list->cardsView()->items() == *value.valueOrNull();
    }
    void frame()
    {
        QApplication::processEvents();
        image.fill(Qt::transparent);
        render(&image);
    }
    ItemListContent *list;
    QImage image{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};

private:
    foundation::ProviderContainer &m_container;
};

Register *big = nullptr;

// Searches that each find a few thousand of the generated names.
ItemsFilter searchFilter(int i)
{
    return ItemsFilter{.searchQuery = bench::kWords[i % bench::kWords.size()] + QStringLiteral(" ") + QString::number(i % 9 + 1)};
}

// The search through the screen and the repository query alone, for the same filter one after
// the other, in turns (ABBA) so that the load of a shared machine and a warm page cache fall on
// both alike. Times are per search.
void BM_SearchToFirstPaintedPage(benchmark::State &state)
{
    foundation::ProviderContainer container(big->overrides());
    Screen screen(container);
    // The list of the starting filter first, so that its query does not run beside the searches.
    processUntil([&] { return screen.showsCurrentList(); });
    auto &filter = container.notifier(itemsFilterProvider);
    const auto watch = container.read(watchItemsWithLabelsProvider);
    QObject context;

    const auto throughScreen = [&](const ItemsFilter &search) {
        QElapsedTimer clock;
        clock.start();
        // What the debounce applies after the last keystroke.
        filter.setState(search);
        processUntil([&] { return screen.showsCurrentList(); });
        screen.frame();
        benchmark::DoNotOptimize(screen.image.constBits());
        return clock.nsecsElapsed();
    };
    const auto queryAlone = [&](const ItemsFilter &search) {
        QElapsedTimer clock;
        clock.start();
        std::optional<QList<ItemWithLabels>> result;
        auto subscription = watch->call(search).listen(&context, [&](const QList<ItemWithLabels> &items) {
            if (!result)
                result = items;
        });
        processUntil([&] { return result.has_value(); });
        return clock.nsecsElapsed();
    };

    int i = 0;
    qint64 pageNs = 0, queryNs = 0;
    qsizetype found = 0;
    for (auto _ : state) {
        const ItemsFilter search = searchFilter(i);
        if (i % 4 == 0 || i % 4 == 3) {
            queryNs += queryAlone(search);
            pageNs += throughScreen(search);
        } else {
            pageNs += throughScreen(search);
            queryNs += queryAlone(search);
        }
        found += screen.list->cardsView()->items().size();
        ++i;
    }
    const double page = double(pageNs) / i / 1e6, query = double(queryNs) / i / 1e6;
    state.counters["items found"] = double(found) / i;
    state.counters["page ms"] = page;
    state.counters["query ms"] = query;
    std::cout << "Search to the first painted page: " << page << " ms, the repository query alone: " << query
              << " ms, ratio " << page / query << "x (goal: at most 1.5x)" << std::endl;
}

void BM_ScrollEndToEnd(benchmark::State &state)
{
    const int count = int(state.range(0));
    std::unique_ptr<Register> own;
    Register *reg = big;
    if (count != bench::kItems) {
        own = std::make_unique<Register>(count);
        reg = own.get();
    }
    foundation::ProviderContainer container(reg->overrides());
    container.notifier(itemsFilterProvider).setState(ItemsFilter{.showAll = true});
    Screen screen(container);
    ItemCardsView *view = screen.list->cardsView();
    processUntil([&] { return screen.showsCurrentList() && view->items().size() == count; });
    screen.frame();
    int most = 0, frames = 0;
    for (auto _ : state) {
        QScrollBar *bar = view->verticalScrollBar();
        bar->setValue(0);
        while (bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + view->viewport()->height());
            screen.frame();
            ++frames;
            most = std::max(most, view->cardCount());
        }
    }
    const long resident = residentKb();
    state.counters["frames"] = double(frames);
    state.counters["cards alive"] = double(most);
    state.counters["resident MB"] = double(resident) / 1024.0;
    std::cout << count << " items scrolled end to end in " << frames << " frames: at most " << most
              << " card widgets alive, " << resident / 1024 << " MB resident" << std::endl;
}

} // namespace

BENCHMARK(BM_SearchToFirstPaintedPage)->Iterations(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollEndToEnd)->Arg(1000)->Arg(bench::kItems)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Register registerOfAll(bench::kItems);
    big = &registerOfAll;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
