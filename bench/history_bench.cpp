// The organisation history sheet on the statistics register (100,000 items, 500,000 change
// entries over two years by 20 users), in local-only mode: from opening the sheet's page to its
// first painted page of cards (the newest page of entries with their items, labels and users,
// and the whole list's count), against the bare SQL statement that returns that page's entries,
// in turns in the same run; the ratio is printed (goal: at most 2x).

#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/database/stored_instant.h"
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

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <iostream>

using namespace tovrik;

namespace {

constexpr int kSheetWidth = 600, kSheetHeight = 900;

// The statistics benchmark's 500,000 change entries.
struct HistoryRegister : bench::AppRegister {
    HistoryRegister()
        : AppRegister(QStringLiteral("history.db"),
                      [](const PowerSyncDatabasePtr &database) { bench::fillChangelogRegister(database, foundation::Clock::system()->now()); })
    {
    }
};

HistoryRegister *historyRegister = nullptr;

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
const QString kFirstPageStatement = QStringLiteral("SELECT * FROM changelog WHERE organizationId = ? ORDER BY %1 DESC, id DESC LIMIT ?")
                                        .arg(instantOf(QStringLiteral("createdAt")));

// The sheet through the dependency container and the bare statement, one after the other in turns
// (ABBA), so that the load of a shared machine and a warm page cache fall on both alike.
void BM_HistoryFirstPaintedPage(benchmark::State &state)
{
    const auto throughSheet = [] {
        QElapsedTimer clock;
        clock.start();
        foundation::ProviderContainer container(historyRegister->overrides());
        auto sheet = std::make_unique<HistorySheet>(container);
        bench::processEventsUntil([&] { return sheet->showsFirstPage(); });
        sheet->paint();
        benchmark::DoNotOptimize(sheet->image.constBits());
        const qint64 ns = clock.nsecsElapsed();
        sheet.reset();
        // Reads still running (a count) finish before the next measurement.
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        historyRegister->database->getAll(QStringLiteral("SELECT 1")).waitForFinished();
        return ns;
    };
    const auto bareStatement = [] {
        QElapsedTimer clock;
        clock.start();
        const replivo::ResultSet rows =
            historyRegister->database->getAll(kFirstPageStatement, {QString(), OrganizationHistoryWindow::pageSize}).result();
        benchmark::DoNotOptimize(rows.size());
        return clock.nsecsElapsed();
    };
    int i = 0;
    qint64 pageNs = 0, bareNs = 0;
    for (auto _ : state) {
        if (i % 4 == 0 || i % 4 == 3) {
            bareNs += bareStatement();
            pageNs += throughSheet();
        } else {
            pageNs += throughSheet();
            bareNs += bareStatement();
        }
        ++i;
    }
    const double page = double(pageNs) / i / 1e6, bare = double(bareNs) / i / 1e6;
    state.counters["page ms"] = page;
    state.counters["bare ms"] = bare;
    std::cout << "Organisation history to its first painted page: " << page << " ms, the bare statement for that page: " << bare
              << " ms, ratio " << page / bare << "x (goal: at most 2x)" << std::endl;
}

BENCHMARK(BM_HistoryFirstPaintedPage)->Iterations(8)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    HistoryRegister instance;
    historyRegister = &instance;
    // Both sides read the file once before measuring.
    instance.database->getAll(kFirstPageStatement, {QString(), OrganizationHistoryWindow::pageSize}).waitForFinished();
    benchmark::RunSpecifiedBenchmarks();
    historyRegister = nullptr;
    benchmark::Shutdown();
    return 0;
}
