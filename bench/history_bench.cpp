// The organisation history sheet on the statistics register (100,000 items, 500,000 change
// entries over two years by 20 users) and on one a hundredth of it (1,000 items, 5,000 entries),
// in local-only mode: from opening the sheet's page to its first painted page of cards (the newest
// page of entries with their items, labels and users, and the whole list's count), against the
// bare SQL statement that returns that page as its cards show it (the walk of the organisation's
// history index, each entry joined with the item, labels and user it names), in turns in the same
// run; the ratios are printed (goals: at most 2x the bare statement, at most 2x the small
// register's), with the time of building and painting the sheet over a page read beforehand (the
// painting's own floor) and the time of the page's read alone through the providers the sheet
// reads it by. An item's history, newest first: its first page's statement on both registers,
// against the bare one; the organisation history's next page by keyset.

#include "replivo/database/chain_gate.h"
#include "tovrik/application/use_cases/changelog/changelog_use_case_providers.h"
#include "tovrik/domain/changelog/changelog_with_related_data.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/repositories/changelog_repository_impl.h"
#include "tovrik/infrastructure/local_storage/adapters/box_adapter_registrar.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_service.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/presentation/dialogs/sheets/pages/history/organization_history_sheet_page.h"
#include "tovrik/presentation/providers/organization_history_filter.h"
#include "tovrik_ui/modal_sheet/lazy_column.h"
#include "tovrik_ui/modal_sheet/sheet_page_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"

#include "bench_app_register.h"
#include "bench_changelog_register.h"
#include "median.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>

using namespace tovrik;

namespace {

constexpr int kSheetWidth = 600, kSheetHeight = 900;

// The statistics benchmark's 500,000 change entries, or a hundredth of them.
struct HistoryRegister : bench::AppRegister {
    explicit HistoryRegister(int items = bench::kItems, int changes = bench::kChangelogEntries)
        : AppRegister(QStringLiteral("history.db"), [items, changes](const PowerSyncDatabasePtr &database) {
              bench::fillChangelogRegister(database, foundation::Clock::system()->now(), items, changes);
          })
    {
    }
};

HistoryRegister *historyRegister = nullptr;
HistoryRegister *smallHistoryRegister = nullptr;
double bigPageMs = 0, smallPageMs = 0;

// The organisation history page as its sheet shows it, painted into an image.
class HistorySheet : public QWidget {
public:
    explicit HistorySheet(foundation::ProviderContainer &container)
    {
        tovrik_ui::AppTheme::install(this, tovrik_ui::lightColorScheme(),
                                     tovrik_ui::TextTable::of(AppLocale(AppLocale::en).buildSync(), QStringLiteral("en")));
        tovrik_ui::ProviderScope::install(this, container);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        // Built inside this widget's scope: the page reads its providers while it is built.
        column->addWidget(new tovrik_ui::SheetPageView(
            OrganizationHistorySheetPage(tovrik_ui::lightColorScheme(), false, [] {}).build(container), tovrik_ui::SheetTheme{}, this));
        resize(kSheetWidth, kSheetHeight);
        show();
    }
    // Whether the first page's cards are built.
    bool showsFirstPage() const
    {
        const auto *cards = findChild<tovrik_ui::LazyColumn *>(QStringLiteral("historyCards"));
        return cards && cards->count() == OrganizationHistoryWindow::pageSize && !cards->builtIndexes().isEmpty();
    }
    void paint()
    {
        image.fill(Qt::transparent);
        render(&image);
    }
    QImage image{kSheetWidth, kSheetHeight, QImage::Format_ARGB32_Premultiplied};
};

// The statement that returns the first page's entries: the organisation's newest, ties by id.
const QString kFirstPageStatement =
    QStringLiteral("SELECT * FROM changelog WHERE organizationId = ? ORDER BY createdAtInstant DESC, id DESC LIMIT ?");
// The first page as its cards show it, in one statement: the page's entries by the walk of the
// organisation's history index, each with the item or label it is about, its user, and the labels
// its changes name (location, type and parent before and after, and the tags, whose ids are kept
// comma-separated).
const QString kFirstPageCardsStatement = [] {
    QStringList named;
    for (const char *field : {"locationId", "typeId", "parentId"})
        for (const char *side : {"oldValue", "newValue"})
            named.append(QStringLiteral("json_extract(entry.data, '$.%1.%2')").arg(QLatin1String(field), QLatin1String(side)));
    const QString tags = QStringLiteral("SELECT value FROM json_each('[\"' || replace(coalesce(json_extract(entry.data, '$.tags.%1'), ''), ',', '\",\"') || '\"]')");
    return QStringLiteral("SELECT entry.*, item.name AS itemName, element.name AS labelName, element.type AS labelType, "
                          "user.name AS userName, "
                          "(SELECT json_group_array(json_array(named.id, named.name, named.type)) FROM labels AS named "
                          "WHERE named.id IN (%1) OR named.id IN (%2) OR named.id IN (%3)) AS namedLabels "
                          "FROM (%4) AS entry "
                          "LEFT JOIN items AS item ON entry.elementType = 'item' AND item.id = entry.elementId "
                          "LEFT JOIN labels AS element ON entry.elementType = 'label' AND element.id = entry.elementId "
                          "LEFT JOIN user ON user.id = entry.userId "
                          "ORDER BY entry.createdAtInstant DESC, entry.id DESC")
        .arg(named.join(QStringLiteral(", ")), tags.arg(QStringLiteral("oldValue")), tags.arg(QStringLiteral("newValue")), kFirstPageStatement);
}();
// An item's first page of its history.
const QString kItemFirstPageStatement = QStringLiteral("SELECT * FROM changelog WHERE elementType = 'item' AND elementId = ? "
                                                       "AND organizationId = ? ORDER BY createdAtInstant DESC, id DESC LIMIT ?");

// Waits for the whole list's count, which a sheet of `container` reads after its first page: a
// count still running would share the cores with the next measurement.
void waitForTheCount(foundation::ProviderContainer &container)
{
    bench::processEventsUntil([&] { return container.read(watchOrganizationChangelogCountProvider(OrganizationChangelogQuery{})).hasValue(); });
}

// The painting's own floor: a second sheet made in a container whose first sheet holds the page
// read and its count, to its first painted page; the median of runs.
double paintAloneMs(HistoryRegister &reg)
{
    foundation::ProviderContainer container(reg.overrides());
    HistorySheet holder(container);
    bench::processEventsUntil([&] { return holder.showsFirstPage(); });
    waitForTheCount(container);
    return bench::medianOfRunsMs(9, [&](int) {
        HistorySheet sheet(container);
        bench::processEventsUntil([&] { return sheet.showsFirstPage(); });
        sheet.paint();
        benchmark::DoNotOptimize(sheet.image.constBits());
    });
}

// The first page's read alone, through the providers the sheet reads it by (a new container, as
// the sheet's), to its entries with what their cards show; the median of runs.
double readAloneMs(HistoryRegister &reg)
{
    const OrganizationChangelogQuery firstPage{.limit = OrganizationHistoryWindow::pageSize};
    return bench::medianOfRunsMs(15, [&](int) {
        foundation::ProviderContainer container(reg.overrides());
        bool read = false;
        const auto subscription = container.listen(watchOrganizationChangelogCallProvider(firstPage),
                                                    [&read](const foundation::AsyncValue<QList<ChangelogWithRelatedData>> &page) {
                                                        read = read || page.hasValue();
                                                    },
                                                    {.fireImmediately = true});
        bench::processEventsUntil([&] { return read; });
    });
}

// The sheet through the dependency container and the bare statement, one after the other in turns
// (ABBA), so that the load of a shared machine and a warm page cache fall on both alike; the
// medians of the runs after an untimed one of each.
void BM_HistoryFirstPaintedPage(benchmark::State &state)
{
    HistoryRegister *const registerOfSize = state.range(0) ? historyRegister : smallHistoryRegister;
    const auto throughSheet = [registerOfSize] {
        HistoryRegister *const historyRegister = registerOfSize;
        QElapsedTimer clock;
        clock.start();
        foundation::ProviderContainer container(historyRegister->overrides());
        auto sheet = std::make_unique<HistorySheet>(container);
        bench::processEventsUntil([&] { return sheet->showsFirstPage(); });
        sheet->paint();
        benchmark::DoNotOptimize(sheet->image.constBits());
        const qint64 ns = clock.nsecsElapsed();
        waitForTheCount(container);
        sheet.reset();
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        return ns;
    };
    const auto bareStatement = [registerOfSize] {
        HistoryRegister *const historyRegister = registerOfSize;
        QElapsedTimer clock;
        clock.start();
        const replivo::ResultSet rows =
            replivo::awaitAnswer(historyRegister->database->getAll(kFirstPageCardsStatement, {QString(), OrganizationHistoryWindow::pageSize}));
        benchmark::DoNotOptimize(rows.size());
        return clock.nsecsElapsed();
    };
    throughSheet();
    bareStatement();
    int i = 0;
    QList<qint64> pageNs, bareNs;
    for (auto _ : state) {
        if (i % 4 == 0 || i % 4 == 3) {
            bareNs.append(bareStatement());
            pageNs.append(throughSheet());
        } else {
            pageNs.append(throughSheet());
            bareNs.append(bareStatement());
        }
        ++i;
    }
    const double page = bench::medianMs(pageNs), bare = bench::medianMs(bareNs);
    const double paint = paintAloneMs(*registerOfSize);
    const double read = readAloneMs(*registerOfSize);
    state.counters["page ms"] = page;
    state.counters["bare ms"] = bare;
    state.counters["paint alone ms"] = paint;
    state.counters["read alone ms"] = read;
    (state.range(0) ? bigPageMs : smallPageMs) = page;
    std::cout << "Organisation history (" << (state.range(0) ? "500,000" : "5,000") << " entries) to its first painted page: " << page
              << " ms, the bare statement for that page: " << bare << " ms, ratio " << page / bare
              << "x (goal: at most 2x); the sheet made and painted over that page read beforehand: " << paint
              << " ms (the floor); the page read alone through its providers: " << read << " ms, " << read / bare << "x the bare statement"
              << std::endl;
    if (bigPageMs > 0 && smallPageMs > 0)
        std::cout << "Organisation history's first painted page at 500,000 entries against 5,000: " << bigPageMs / smallPageMs
                  << "x (goal: at most 2x)" << std::endl;
}

// The median time of `read` over 31 runs, in ms; `read` gets the run's number.
template <typename Read>
double medianMs(Read read)
{
    return bench::medianOfRunsMs(31, [&](int i) { benchmark::DoNotOptimize(read(i).size()); });
}

// The median times of `program` and `bare` over 31 runs each, in ms, run in turns (ABBA): run
// one after the other, whichever went first paid for waking the database's threads.
template <typename Program, typename Bare>
std::pair<double, double> medianPairMs(Program program, Bare bare)
{
    QList<qint64> programNs, bareNs;
    const auto time = [](QList<qint64> &ns, auto read, int i) {
        QElapsedTimer clock;
        clock.start();
        benchmark::DoNotOptimize(read(i).size());
        ns.append(clock.nsecsElapsed());
    };
    for (int i = 0; i < 31; ++i) {
        if (i % 4 == 0 || i % 4 == 3) {
            time(programNs, program, i);
            time(bareNs, bare, i);
        } else {
            time(bareNs, bare, i);
            time(programNs, program, i);
        }
    }
    return {bench::medianMs(programNs), bench::medianMs(bareNs)};
}

const char *const kSizes[] = {"5,000", "500,000"};

// An item's first page of its history on both registers (median of runs): the program's
// statement against the bare one.
void BM_ItemHistoryFirstPage(benchmark::State &state)
{
    double ms[2] = {0, 0}, bareMs[2] = {0, 0};
    const int pageSize = HistoryWindowState<int>::pageSize;
    for (auto _ : state) {
        for (int size = 0; size < 2; ++size) {
            HistoryRegister *reg = size ? historyRegister : smallHistoryRegister;
            std::tie(ms[size], bareMs[size]) = medianPairMs(
                [reg, pageSize](int i) {
                    const auto [sql, parameters] = ChangelogRepositoryImpl::elementHistoryStatements(
                        QString(), bench::itemIdOf(i * 7 % 1000), ChangelogElementType::item, ChangelogFilterType::all, pageSize, {}).first();
                    return replivo::awaitAnswer(reg->database->getAll(sql, parameters));
                },
                [reg, pageSize](int i) {
                    return replivo::awaitAnswer(reg->database->getAll(kItemFirstPageStatement, {bench::itemIdOf(i * 7 % 1000), QString(), pageSize}));
                });
            std::cout << "An item's history (" << kSizes[size] << " entries), first page: " << ms[size] << " ms, the bare statement: " << bareMs[size]
                      << " ms, ratio " << ms[size] / bareMs[size] << "x (goal: at most 2x)" << std::endl;
        }
    }
    std::cout << "An item's history, first page: " << ms[0] << " ms at 5,000 entries, " << ms[1] << " ms at 500,000, ratio "
              << ms[1] / ms[0] << "x (goal: at most 2x)" << std::endl;
}

// The organisation history's next page (the third, after the second page's last entry) by keyset
// on both registers, against the same at 5,000 entries.
void BM_HistoryNextPage(benchmark::State &state)
{
    double ms[2] = {0, 0};
    const int pageSize = HistoryWindowState<int>::pageSize;
    for (auto _ : state) {
        for (int size = 0; size < 2; ++size) {
            HistoryRegister *reg = size ? historyRegister : smallHistoryRegister;
            const replivo::ResultSet firstTwo = replivo::awaitAnswer(reg->database->getAll(kFirstPageStatement, {QString(), 2 * pageSize}));
            const replivo::Row &last = firstTwo.last();
            const ChangelogKey after{foundation::DateTime::parseStoredText(last["createdAt"].toString()).right(), last["id"].toString()};
            const RecentChangelogForItemsConfig page{.limit = pageSize, .stretch = {.after = after}};
            ms[size] = medianMs([reg, page](int) {
                return replivo::awaitAnswer(
                    reg->database->read([page](replivo::SqliteConnection &c) { return ChangelogRepositoryImpl::organizationHistoryOn(c, QString(), page); }));
            });
        }
    }
    std::cout << "Organisation history, a next page by keyset: " << ms[0] << " ms at 5,000 entries, " << ms[1] << " ms at 500,000, ratio "
              << ms[1] / ms[0] << "x (goal: at most 2x)" << std::endl;
}

BENCHMARK(BM_HistoryFirstPaintedPage)->Arg(0)->Arg(1)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ItemHistoryFirstPage)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HistoryNextPage)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    HistoryRegister instance;
    historyRegister = &instance;
    HistoryRegister small(1000, bench::kChangelogEntries / 100);
    smallHistoryRegister = &small;
    // Both sides read the file once before measuring.
    for (HistoryRegister *reg : {&instance, &small})
        replivo::awaitAnswer(reg->database->getAll(kFirstPageStatement, {QString(), OrganizationHistoryWindow::pageSize}));
    benchmark::RunSpecifiedBenchmarks();
    historyRegister = smallHistoryRegister = nullptr;
    benchmark::Shutdown();
    return 0;
}
