// The dashboard's statistics on the items query bench's register of 100,000 items (created over
// the last two years, a fifth of them shared, two thirds verified, half printed) plus 500,000
// change entries over two years by 20 users, in local-only mode.
//
// Every statistic the dashboard opens, at its default key (counts of items, the week, the current
// month's creations), through the dependency container as the dashboard watches them:
// 1. from subscribing to all of them to the first value of each;
// 2. from one item update (every column rewritten, as the edit page does) to the recomputed
//    value of each statistic that reads the items.
// Against the same aggregates (buckets with their item ids) as bare SQL statements on the same
// file, all sent at once to the database's readers; both ratios are printed (goal: at most 1.5x).
// ORDOVA_BENCH_COPY=<file> saves the register for the sqlite3 shell, prints the bare statements
// with their values and ends.

#include "replivo/database/chain_gate.h"
#include "tovrik/application/use_cases/statistics/statistics_use_case_providers.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/repositories/items_labels_repository_impl.h"
#include "tovrik/infrastructure/repositories/label_hierarchy_repository_impl.h"
#include "tovrik/infrastructure/repositories/labels_repository_impl.h"
#include "tovrik/infrastructure/repositories/statistics_calculations.h"
#include "tovrik/infrastructure/repositories/stored_date_bounds.h"

#include "bench_changelog_register.h"
#include "ratio_reporter.h"

#include "foundation/first_value.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <iostream>

using namespace tovrik;
using foundation::DateTime;
using foundation::Period;

namespace {

constexpr std::int64_t kDay = DateTime::kMicrosPerDay;

// Local-only settings without an organisation, held in memory.
class SettingsInMemory : public LocalSettingsN {
public:
    LocalSettings build(foundation::Ref &) override { return LocalSettings{}; }
};

// Both sides compare times at one precision: the bare statements read a stored time as the
// dashboard does, as integer microseconds (instant_micros), and take their bounds in the same
// unit. (julianday() rounds to milliseconds and moves items exactly on a bound across it.)
qint64 micros(const DateTime &instant) { return instant.microsecondsSinceEpoch(); }

struct Fixture {
    QTemporaryDir directory;
    // Errors only: a statistic whose stream fails shows its failure.
    foundation::LoggerPtr logger = [] {
        foundation::LoggerSettings errorsOnly;
        errorsOnly.level = foundation::LogLevel::error;
        errorsOnly.useHistory = false;
        return std::make_shared<foundation::Logger>(errorsOnly);
    }();
    PowerSyncDatabasePtr database;
    DateTime now = foundation::Clock::system()->now();
    int updates = 0;

    Fixture()
    {
        database = bench::openRegisterDatabase(directory.filePath("statistics.db"), logger);
        bench::fillChangelogRegister(database, now);
    }

    // One item changed as the edit page writes it: every column, the dates to now, out of its
    // location, into another type; each call changes another item.
    void updateOneItem()
    {
        const int i = 1000 + 37 * updates++;
        const QVariant at = bench::storedInstant(foundation::Clock::system()->now());
        replivo::awaitAnswer(database
            ->execute("UPDATE items SET name = ?, count = ?, instancesType = 'independent', expirationDate = ?, "
                      "lastCheckinDatetime = ?, lastPrintedAt = ?, locationId = NULL, typeId = 't3', createdAt = ?, updatedAt = ? "
                      "WHERE id = ?",
                      {QStringLiteral("Edited %1").arg(i), 500 + updates, at, at, at, at, at, bench::itemIdOf(i)}));
    }
};

Fixture *fixture = nullptr;

// --- Through the dependency container, as the dashboard watches them ---

// One listener per statistic, counting the values it shows.
struct Dashboard {
    std::unique_ptr<foundation::ProviderContainer> container;
    std::vector<foundation::ProviderSubscription> subscriptions;
    std::vector<int> values;
    // Which of them read the items.
    std::vector<bool> readsItems;

    explicit Dashboard(const Fixture &f)
        : container(std::make_unique<foundation::ProviderContainer>(std::vector<foundation::ProviderOverride>{
              loggerProvider.overrideWithValue(f.logger),
              powerSyncInstanceProvider.overrideWithValue(f.database),
              localSettingsNProvider.overrideWith([] { return std::make_unique<SettingsInMemory>(); }),
          }))
    {
        const auto month = foundation::TimeRange::current(Period::month);
        watch(dashboardStatsProvider);
        watch(watchExpirationTimelineCallProvider);
        watch(watchVerificationTimelineCallProvider);
        watch(watchLocationDistributionCallProvider(CountMode::items));
        watch(watchTypeDistributionCallProvider(CountMode::items));
        watch(watchTagDistributionCallProvider(CountMode::items));
        watch(watchStockLevelDistributionCallProvider);
        watch(watchItemAgeDistributionCallProvider);
        watch(watchActivityTimelineCallProvider(Period::week));
        watch(watchCumulativeItemCountCallProvider(Period::week));
        watch(watchUserActivityStatsCallProvider(UserActivityStatsKey{month, {ChangelogModificationType::create}}), false);
        watch(watchMissingLabelsStatsCallProvider);
        watch(printingTimelineProvider);
    }

    template <typename T>
    void watch(const foundation::ProviderOf<foundation::AsyncValue<T>> &provider, bool items = true)
    {
        const std::size_t index = values.size();
        values.push_back(0);
        readsItems.push_back(items);
        subscriptions.push_back(container->listen(
            provider,
            [this, index](const foundation::AsyncValue<T> &value) {
                if (value.state() == foundation::AsyncValue<T>::State::Data)
                    ++values[index];
                else if (value.hasError())
                    std::cerr << "statistic " << index << " failed: " << foundation::describeException(value.error()).toStdString() << std::endl;
            },
            {.fireImmediately = true}));
    }

    // Turns the event loop until every statistic (that reads the items, with `onlyItems`) has
    // shown `count` values.
    void awaitValues(int count, bool onlyItems = false)
    {
        const auto done = [&] {
            for (std::size_t i = 0; i < values.size(); ++i) {
                if ((!onlyItems || readsItems[i]) && values[i] < count)
                    return false;
            }
            return true;
        };
        // A statistic that never shows a value ends the run, naming it, instead of hanging.
        QDeadlineTimer patience(60000);
        while (!done()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (patience.hasExpired()) {
                for (std::size_t i = 0; i < values.size(); ++i)
                    std::cerr << "statistic " << i << ": " << values[i] << " values" << std::endl;
                std::abort();
            }
        }
    }

    ~Dashboard()
    {
        subscriptions.clear();
        container.reset();
        // Let queries still running finish before the next measurement.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        replivo::awaitAnswer(fixture->database->getAll("SELECT 1"));
    }
};

void BM_DashboardFirstValues(benchmark::State &state)
{
    for (auto _ : state) {
        auto dashboard = std::make_unique<Dashboard>(*fixture);
        dashboard->awaitValues(1);
        state.PauseTiming();
        dashboard.reset();
        state.ResumeTiming();
    }
}

void BM_DashboardAfterItemUpdate(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto dashboard = std::make_unique<Dashboard>(*fixture);
        dashboard->awaitValues(1);
        state.ResumeTiming();
        fixture->updateOneItem();
        dashboard->awaitValues(2, true);
        state.PauseTiming();
        dashboard.reset();
        state.ResumeTiming();
    }
}

// --- The computing alone: what the main thread does for one new list of items ---

// The first value of `stream`, turning the event loop meanwhile (it is delivered on this thread).
template <typename T>
T firstValueOf(const foundation::Stream<T> &stream)
{
    QFuture<T> first = foundation::firstValue(stream);
    while (!first.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return replivo::awaitAnswer(first);
}

// The item facts and labels the computations read, as the repositories deliver them.
auto readComputationInputs()
{
    const auto logger = bench::quietLogger();
    const auto organizations = std::make_shared<bench::NoOrganizations>();
    const auto hierarchy = std::make_shared<LabelHierarchyRepositoryImpl>(fixture->database, QString(), true, logger);
    const auto items = std::make_shared<ItemsLabelsRepositoryImpl>(fixture->database, QString(), organizations, hierarchy, true, logger,
                                                                   FtsHelpers(), QString());
    LabelsRepositoryImpl labels(fixture->database, QString(), organizations, true, logger);
    return std::make_pair(firstValueOf(items->watchItemFacts()), firstValueOf(labels.watchLabels()));
}

void BM_ComputingFromTheReads(benchmark::State &state)
{
    const auto [facts, allLabels] = readComputationInputs();
    const DateTime now = fixture->now;
    for (auto _ : state) {
        benchmark::DoNotOptimize(computeExpirationTimeline(facts, now));
        benchmark::DoNotOptimize(computeVerificationTimeline(facts, now));
        benchmark::DoNotOptimize(computeLabelDistribution(LabelType::location, CountMode::items, allLabels, facts));
        benchmark::DoNotOptimize(computeLabelDistribution(LabelType::type, CountMode::items, allLabels, facts));
        benchmark::DoNotOptimize(computeLabelDistribution(LabelType::tag, CountMode::items, allLabels, facts));
        benchmark::DoNotOptimize(computeStockLevelDistribution(facts));
        benchmark::DoNotOptimize(computeItemAgeDistribution(facts, now));
        benchmark::DoNotOptimize(computeActivityTimeline(Period::week, now, facts, {}));
        benchmark::DoNotOptimize(computeCumulativeItemCount(Period::week, now, facts));
        benchmark::DoNotOptimize(computeMissingLabelsStats(facts, allLabels));
        benchmark::DoNotOptimize(computeDashboardStats(facts, allLabels));
        benchmark::DoNotOptimize(computePrintingTimeline(facts, now.startOfDay()));
    }
}

// --- The same aggregates as bare SQL ---

struct Statement {
    QString sql;
    QVariantList parameters;
    bool readsItems = true;
};

// Buckets by a CASE over bounds given in microseconds, with their ids.
QString bucketed(const QString &value, const QStringList &cases, const QString &elseBucket, const QString &from = "items")
{
    return QStringLiteral("SELECT CASE %1 ELSE %2 END AS bucket, count(*), group_concat(id) FROM (SELECT id, %3 AS v FROM %4) GROUP BY bucket")
        .arg(cases.join(' '), elseBucket, value, from);
}

QList<Statement> bareStatements(const DateTime &now)
{
    const DateTime today = now.startOfDay();
    const auto days = [](const DateTime &from, int n) { return micros(from.addMicroseconds(std::int64_t(n) * kDay)); };
    QList<Statement> statements;

    // Expiration from today.
    statements.append(Statement{bucketed("instant_micros(expirationDate)",
                                {"WHEN v IS NULL THEN 6", "WHEN v < ? THEN 0", "WHEN v < ? THEN 1", "WHEN v < ? THEN 2", "WHEN v < ? THEN 3",
                                 "WHEN v < ? THEN 4"},
                                "5"),
                       {days(today, 0), days(today, 7), days(today, 14), days(today, 30), days(today, 90)}});
    // Verification from now.
    statements.append(Statement{bucketed("instant_micros(lastCheckinDatetime)",
                                {"WHEN v IS NULL THEN 0", "WHEN v > ? THEN 1", "WHEN v > ? THEN 2", "WHEN v > ? THEN 3", "WHEN v > ? THEN 4"}, "5"),
                       {days(now, -30), days(now, -90), days(now, -180), days(now, -365)}});
    // Stock levels.
    statements.append(Statement{bucketed("count", {"WHEN v <= 0 THEN 0", "WHEN v = 1 THEN 1", "WHEN v <= 5 THEN 2", "WHEN v <= 10 THEN 3",
                                          "WHEN v <= 30 THEN 4", "WHEN v <= 50 THEN 5"},
                                "6"),
                       {}});
    // Age in whole days.
    statements.append(Statement{bucketed(QStringLiteral("(? - instant_micros(createdAt)) / %1").arg(kDay),
                                {"WHEN v <= 1 THEN 0", "WHEN v <= 7 THEN 1", "WHEN v <= 30 THEN 2", "WHEN v <= 90 THEN 3", "WHEN v <= 180 THEN 4",
                                 "WHEN v <= 365 THEN 5", "WHEN v <= 730 THEN 6"},
                                "7"),
                       {micros(now)}});
    // Printing from today.
    statements.append(Statement{bucketed("instant_micros(lastPrintedAt)",
                                {"WHEN v IS NULL THEN 6", "WHEN v >= ? THEN 0", "WHEN v > ? THEN 1", "WHEN v > ? THEN 2", "WHEN v > ? THEN 3",
                                 "WHEN v > ? THEN 4"},
                                "5"),
                       {days(today, 0), days(today, -7), days(today, -30), days(today, -90), days(today, -180)}});
    // Location and type distributions (the NULL group: items without one) and tags.
    for (const char *column : {"locationId", "typeId"}) {
        statements.append(Statement{QStringLiteral("SELECT l.id, l.name, l.iconCode, l.iconBackgroundColor, count(*) AS n, group_concat(i.id) "
                                          "FROM items i LEFT JOIN labels l ON l.id = i.%1 AND l.type = ? AND l.organizationId = '' "
                                          "GROUP BY l.id ORDER BY n DESC")
                               .arg(QLatin1String(column)),
                           {QLatin1String(column) == QLatin1String("locationId") ? "location" : "type"}});
    }
    statements.append(Statement{"SELECT t.id, t.name, t.iconCode, t.iconBackgroundColor, count(DISTINCT i.id) AS n, group_concat(DISTINCT i.id) "
                       "FROM items_labels il JOIN labels t ON t.id = il.labelId AND t.type = 'tag' AND t.organizationId = '' "
                       "JOIN items i ON i.id = il.itemId WHERE il.organizationId = '' GROUP BY t.id ORDER BY n DESC",
                       {}});
    // Missing labels.
    statements.append(Statement{"SELECT sum(noLocation), group_concat(CASE WHEN noLocation THEN id END), sum(noType), "
                       "group_concat(CASE WHEN noType THEN id END), sum(noTags), group_concat(CASE WHEN noTags THEN id END), "
                       "sum(noLocation AND noType AND noTags), group_concat(CASE WHEN noLocation AND noType AND noTags THEN id END) FROM ("
                       "SELECT i.id, l.id IS NULL AS noLocation, t.id IS NULL AS noType, i.id NOT IN (SELECT il.itemId FROM items_labels il "
                       "JOIN labels g ON g.id = il.labelId AND g.type = 'tag' WHERE il.organizationId = '') AS noTags "
                       "FROM items i LEFT JOIN labels l ON l.id = i.locationId AND l.type = 'location' AND l.organizationId = '' "
                       "LEFT JOIN labels t ON t.id = i.typeId AND t.type = 'type' AND t.organizationId = '')",
                       {}});
    // Summary counts.
    statements.append(Statement{"SELECT count(*), sum(count) FROM items", {}});
    statements.append(Statement{"SELECT type, count(*) FROM labels WHERE organizationId = '' GROUP BY type", {}, false});

    // The weeks: items created in each, and the item entries of each by kind.
    const auto weeks = statisticsPeriodBounds(Period::week, now);
    QStringList weekCases;
    QVariantList weekBounds;
    for (int w = 1; w <= 7; ++w) {
        weekCases.append(QStringLiteral("WHEN v < ? THEN %1").arg(w - 1));
        weekBounds.append(micros(weeks[std::size_t(w)]));
    }
    QVariantList createdParameters = weekBounds;
    createdParameters.append(micros(weeks[0]));
    statements.append(Statement{bucketed("instant_micros(createdAt)", weekCases, "7", "items WHERE instant_micros(createdAt) >= ?"), createdParameters});
    const StoredDateCondition since = storedDateRange("createdAt", weeks[0], std::nullopt);
    QVariantList entryParameters = weekBounds;
    entryParameters.append(since.parameters);
    entryParameters.append(micros(weeks[0]));
    statements.append(Statement{QStringLiteral("SELECT CASE %1 ELSE 7 END AS bucket, modificationType, count(*), group_concat(elementId) FROM ("
                                      "SELECT elementId, modificationType, instant_micros(createdAt) AS v FROM changelog WHERE +organizationId = '' "
                                      "AND elementType = 'item' AND modificationType != 'create' AND %2 AND instant_micros(createdAt) >= ?) "
                                      "GROUP BY bucket, modificationType")
                           .arg(weekCases.join(' '), since.sql),
                       entryParameters, false});
    // The register's size at the end of each week: the items by the first week they existed in
    // (the cumulative lists are these groups added up).
    statements.append(Statement{bucketed("instant_micros(createdAt)", weekCases, "7"), weekBounds});

    // This month's creations per user, the name of each user's newest entry.
    const auto month = foundation::TimeRange::current(Period::month);
    const DateTime until = month.end().startOfDay().addDays(1);
    const StoredDateCondition range = storedDateRange("createdAt", month.start(), until);
    QVariantList userParameters = range.parameters;
    userParameters.append({micros(month.start()), micros(until)});
    statements.append(Statement{"SELECT coalesce(userId, 'unknown') AS user, userName, max(instant_micros(createdAt)), "
                       "sum(modificationType = 'create') AS total FROM changelog WHERE +organizationId = '' AND " +
                           range.sql + " AND instant_micros(createdAt) >= ? AND instant_micros(createdAt) < ? GROUP BY user ORDER BY total DESC LIMIT 10",
                       userParameters, false});
    return statements;
}

// Sends the statements at once and waits for all; answers the number of result rows.
qsizetype runAll(const QList<Statement> &statements, bool onlyItems)
{
    QList<QFuture<replivo::ResultSet>> results;
    for (const Statement &statement : statements) {
        if (!onlyItems || statement.readsItems)
            results.append(fixture->database->getAll(statement.sql, statement.parameters));
    }
    qsizetype rows = 0;
    for (QFuture<replivo::ResultSet> &result : results)
        rows += replivo::awaitAnswer(result).size();
    return rows;
}

void BM_BareSqlFirstValues(benchmark::State &state)
{
    qsizetype rows = 0;
    for (auto _ : state)
        rows = runAll(bareStatements(fixture->now), false);
    state.counters["rows"] = double(rows);
}

void BM_BareSqlAfterItemUpdate(benchmark::State &state)
{
    for (auto _ : state) {
        fixture->updateOneItem();
        runAll(bareStatements(fixture->now), true);
    }
}

// Both sides must give the same numbers before their times are compared: the bucket counts of
// the item statistics and the summary's totals. Prints each disagreement; answers whether none.
bool sidesAgree()
{
    const auto [facts, allLabels] = readComputationInputs();
    const DateTime now = fixture->now;
    const QList<Statement> statements = bareStatements(now);
    bool agree = true;
    // The bare statement's count per bucket number against the computed points'.
    const auto compare = [&](const char *name, const Statement &statement, const auto &points) {
        std::map<qint64, qint64> bare, computed;
        for (const replivo::Row &row : replivo::awaitAnswer(fixture->database->getAll(statement.sql, statement.parameters)))
            bare[row.at(0).toLongLong()] = row.at(1).toLongLong();
        for (const auto &point : points) {
            if (point.count > 0)
                computed[qint64(enumIndex(point.bucket))] = point.count;
        }
        if (bare == computed)
            return;
        agree = false;
        std::cerr << name << " differs:";
        for (const auto &[bucket, n] : bare)
            std::cerr << " sql[" << bucket << "]=" << n;
        for (const auto &[bucket, n] : computed)
            std::cerr << " computed[" << bucket << "]=" << n;
        std::cerr << std::endl;
    };
    compare("expiration", statements.at(0), computeExpirationTimeline(facts, now));
    compare("verification", statements.at(1), computeVerificationTimeline(facts, now));
    compare("stock levels", statements.at(2), computeStockLevelDistribution(facts));
    compare("item age", statements.at(3), computeItemAgeDistribution(facts, now));
    compare("printing", statements.at(4), computePrintingTimeline(facts, now.startOfDay()));
    const DashboardStats summary = computeDashboardStats(facts, allLabels);
    const replivo::Row totals = replivo::awaitAnswer(fixture->database->getAll("SELECT count(*), sum(count) FROM items")).at(0);
    if (summary.totalItems != totals.at(0).toLongLong() || summary.totalCount != totals.at(1).toLongLong()) {
        agree = false;
        std::cerr << "summary differs: sql " << totals.at(0).toLongLong() << " items, " << totals.at(1).toLongLong() << " pieces; computed "
                  << summary.totalItems << " items, " << summary.totalCount << " pieces" << std::endl;
    }
    return agree;
}

BENCHMARK(BM_ComputingFromTheReads)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_DashboardFirstValues)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK(BM_BareSqlFirstValues)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK(BM_DashboardAfterItemUpdate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK(BM_BareSqlAfterItemUpdate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Fixture instance;
    fixture = &instance;
    if (const QString copy = qEnvironmentVariable("ORDOVA_BENCH_COPY"); !copy.isEmpty()) {
        replivo::awaitAnswer(instance.database->execute("VACUUM INTO ?", {copy}));
        for (const Statement &statement : bareStatements(instance.now)) {
            std::cout << statement.sql.toStdString() << std::endl;
            for (const QVariant &p : statement.parameters)
                std::cout << "  " << p.toString().toStdString() << std::endl;
        }
        return 0;
    }
    // Both sides read the file once before measuring, and must agree.
    runAll(bareStatements(instance.now), false);
    if (!sidesAgree()) {
        std::cerr << "The dashboard and the bare SQL give different numbers: no ratio is printed." << std::endl;
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Dashboard statistics, first values / bare SQL", "BM_DashboardFirstValues", "BM_BareSqlFirstValues", 1.5);
    reporter.printRatio("Dashboard statistics after one item update / bare SQL", "BM_DashboardAfterItemUpdate", "BM_BareSqlAfterItemUpdate", 1.5);
    fixture = nullptr;
    benchmark::Shutdown();
    return 0;
}
