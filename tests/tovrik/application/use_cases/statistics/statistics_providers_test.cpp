/*
 * Checks the providers that put the statistics queries before the screens, in two settings. The
 * first fixture sets a fake repository under them and looks at keys, shared streams, loading and
 * failure. The second runs them over a real database with settings held in memory, so that a
 * switch of organization can be made through the settings notifier and must reach every statistic.
 * In both, a States object listens to a provider and records what it shows, and tests wait on that
 * record while events are processed.
 */
#include "tovrik/application/use_cases/statistics/statistics_use_case_providers.h"
#include "tovrik/core/timing_providers.h"
#include "foundation/fake_clock.h"
#include "replivo/database/power_sync_database.h"
#include "tovrik/infrastructure/database/powersync/init_power_sync.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service_impl.h"
#include "tovrik/infrastructure/mappers/stored_values.h"

#include "fake_statistics_repository.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"
#include "tovrik/infrastructure/repositories/statistics/statistics_test_support.h"
#include "tovrik/infrastructure/repositories/statistics_repository_provider.h"
#include "support/event_loop.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace statistics_test;
using foundation::AsyncValue;
using foundation::DateTime;
using foundation::Period;
using foundation::TimeRange;

namespace {

// Keeps the test output free of log lines.
foundation::LoggerPtr quietLogger()
{
    foundation::LoggerSettings settings;
    settings.useConsoleLogs = false;
    return std::make_shared<foundation::Logger>(settings);
}

// Every state a provider shows, in order.
template <typename T>
struct States {
    // The listener appends through `this`, so the object must stay where it was made for as long
    // as the subscription is open.
    QList<AsyncValue<T>> seen;
    foundation::ProviderSubscription subscription;

    States(foundation::ProviderContainer &container, const foundation::ProviderOf<AsyncValue<T>> &provider)
    {
        // With fireImmediately the state at the time of listening is recorded too, which is how a
        // test can see the initial loading state.
        subscription = container.listen(provider, [this](const AsyncValue<T> &value) { seen.append(value); }, {.fireImmediately = true});
    }

    // The value the provider holds as data (not while loading).
    std::optional<T> data() const
    {
        return !seen.isEmpty() && seen.last().state() == AsyncValue<T>::State::Data ? seen.last().valueOrNull() : std::nullopt;
    }

    T awaitData()
    {
        // If no data comes in time, a test failure is recorded and a default value is returned, so
        // the caller goes on instead of dereferencing nothing.
        EXPECT_TRUE(testsupport::processEventsUntil([this] { return data().has_value(); }));
        return data().value_or(T{});
    }

    // Whether the provider comes to hold `expected` as data.
    template <typename Matches>
    bool becomes(Matches matches)
    {
        // Needed where old data may still be showing: it waits for a value that matches, where
        // awaitData() would return at once with the earlier one.
        return testsupport::processEventsUntil([&] { return data() && matches(*data()); });
    }
};

class StatisticsProvidersTest : public ::testing::Test {
protected:
    // Declared before the container, whose initializer uses it.
    std::shared_ptr<FakeStatisticsRepository> repository = std::make_shared<FakeStatisticsRepository>();
    foundation::ProviderContainer container{{
        statisticsRepositoryProvider.overrideWithValue(repository),
        loggingServiceProvider.overrideWithValue(std::make_shared<LoggingServiceImpl>(quietLogger())),
        currentOrganizationIdProvider.overrideWithValue(QString("o1")),
    }};
};

TEST_F(StatisticsProvidersTest, EqualKeysNameOneProviderAndOneStream)
{
    // Two separate calls with the same argument must give equal keys, as the container finds an
    // existing provider by its key.
    EXPECT_EQ(watchActivityTimelineCallProvider(Period::week).key(), watchActivityTimelineCallProvider(Period::week).key());
    EXPECT_FALSE(watchActivityTimelineCallProvider(Period::week).key() == watchActivityTimelineCallProvider(Period::month).key());
    EXPECT_FALSE(watchLocationDistributionCallProvider(CountMode::items).key() == watchLocationDistributionCallProvider(CountMode::pieces).key());

    const TimeRange march(Period::month, DateTime::fromLocalParts(2026, 3, 1), DateTime::fromLocalParts(2026, 3, 31));
    using Type = ChangelogModificationType;
    const UserActivityStatsKey createdAndUpdated{march, {Type::create, Type::update}};
    // The types are given in the opposite order; they form a set, so the key must not depend on
    // it.
    EXPECT_EQ(watchUserActivityStatsCallProvider(createdAndUpdated).key(),
              watchUserActivityStatsCallProvider(UserActivityStatsKey{march, {Type::update, Type::create}}).key());
    // Same types but the previous month, so the range has to be part of the key as well.
    EXPECT_FALSE(watchUserActivityStatsCallProvider(createdAndUpdated).key() ==
                 watchUserActivityStatsCallProvider(UserActivityStatsKey{march.prev(), {Type::create, Type::update}}).key());
    EXPECT_EQ(createdAndUpdated.toString(),
              "(TimeRange(period: Period.month, start: 2026-03-01 00:00:00.000, end: 2026-03-31 00:00:00.000), "
              "{ChangelogModificationType.create, ChangelogModificationType.update})");

    States<QList<ActivityTimelinePoint>> week(container, watchActivityTimelineCallProvider(Period::week));
    States<QList<ActivityTimelinePoint>> weekAgain(container, watchActivityTimelineCallProvider(Period::week));
    States<QList<ActivityTimelinePoint>> month(container, watchActivityTimelineCallProvider(Period::month));
    week.awaitData();
    weekAgain.awaitData();
    month.awaitData();
    // Three listeners but two calls: the two for the week share one stream, and the month has its
    // own.
    EXPECT_EQ(repository->calls.value("activity"), 2);
}

TEST_F(StatisticsProvidersTest, TheSummaryLoadsThenShowsItsCountsOrTheFailureOfItsReads)
{
    repository->summary = DashboardStats{3, 6, 3, 1};
    {
        // The inner scope ends this subscription before the second half of the test listens to the
        // same provider.
        States<DashboardStats> summary(container, dashboardStatsProvider);
        ASSERT_FALSE(summary.seen.isEmpty());
        EXPECT_TRUE(summary.seen.first().isLoading());
        EXPECT_EQ(summary.awaitData(), (DashboardStats{3, 6, 3, 1}));
    }
    // Lets the provider without listeners be let go, so that listening again makes a new call,
    // which then meets the failure.
    testsupport::drainEvents();
    repository->failure = std::make_exception_ptr(std::runtime_error("unreadable"));
    States<DashboardStats> failing(container, dashboardStatsProvider);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return failing.seen.last().hasError(); }));
}

// Settings held in memory: synced mode in organisation o1 until the test changes them.
class SettingsInMemory : public LocalSettingsN {
public:
    // Returns a fixed record and leaves the Ref alone, so this container needs no settings
    // service.
    LocalSettings build(foundation::Ref &) override
    {
        return LocalSettings{}.copyWith({.currentOrganizationId = QString("o1"), .isSyncEnabled = true});
    }
};

class StatisticsOfTheCurrentOrganisationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        logger = quietLogger();
        database = testsupport::await(initPowerSyncAt(directory.filePath("o.db"), true, logger));
        // The day is fixed at 10 March 2026, so the printing counts do not depend on when the test
        // runs.
        container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::ProviderOverride>{
            loggerProvider.overrideWithValue(logger),
            powerSyncInstanceProvider.overrideWithValue(database),
            localSettingsNProvider.overrideWith([] { return std::make_unique<SettingsInMemory>(); }),
            dateBoundariesProvider.overrideWithValue(DateBoundaries{.today = DateTime::fromLocalParts(2026, 3, 10)}),
        });
    }
    void TearDown() override
    {
        // The container shares ownership of the database, so it goes first. Events are then
        // processed until the fixture's pointer is the only one left, or the time limit passes, so
        // that pending work does not outlive the temporary folder.
        container.reset();
        testsupport::processEventsUntil([this] { return database.use_count() == 1; }, 2000);
    }

    void sql(const QString &statement, const QVariantList &values) { testsupport::await(database->execute(statement, values)); }

    // The id also serves as name and item code. Left out, lastPrintedAt is an invalid QVariant,
    // which is bound as NULL: an item never printed.
    void addItem(const QString &id, const QString &organization, int count, const QVariant &lastPrintedAt = {})
    {
        const QVariant created = storedDate(DateTime::fromUtcParts(2026, 1, 1));
        sql("INSERT INTO items (id, name, count, instancesType, itemId, organizationId, lastPrintedAt, createdAt, updatedAt) "
            "VALUES (?, ?, ?, 'independent', ?, ?, ?, ?, ?)",
            {id, id, count, id, organization, lastPrintedAt, created, created});
    }

    void addLocation(const QString &id, const QString &organization)
    {
        sql("INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, organizationId, createdAt, updatedAt) "
            "VALUES (?, 'location', 0, '#ff000000', ?, ?, '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')",
            {id, id, organization});
    }

    QTemporaryDir directory;
    foundation::LoggerPtr logger;
    PowerSyncDatabasePtr database;
    std::unique_ptr<foundation::ProviderContainer> container;
};

// The printing timeline measures from midnight of the app clock's day, not the system's.
TEST(PrintingTimelineDay, IsTheAppClocksDay)
{
    // Half past eleven at night on a day in 2031: a result with the time kept, or one taken from
    // the system's date, would not equal midnight of 4 July.
    const auto clock = std::make_shared<foundation::FakeClock>(DateTime::fromLocalParts(2031, 7, 4, 23, 30));
    foundation::ProviderContainer container({clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock))});
    EXPECT_EQ(container.read(dateBoundariesProvider).today, DateTime::fromLocalParts(2031, 7, 4));
}

// The two organizations differ in every figure compared, so numbers left over from the first, or
// rows mixed from both, cannot pass for the second's.
TEST_F(StatisticsOfTheCurrentOrganisationTest, AnOrganisationSwitchRecomputesEveryStatistic)
{
    addItem("a", "o1", 1, storedDate(DateTime::fromLocalParts(2026, 3, 10, 9)));
    addItem("b", "o1", 5);
    addLocation("home", "o1");
    addItem("c", "o2", 12);
    addLocation("shed", "o2");
    addLocation("barn", "o2");

    States<DashboardStats> summary(*container, dashboardStatsProvider);
    States<QList<PrintingTimelinePoint>> printing(*container, printingTimelineProvider);
    States<LabelDistribution> locations(*container, watchLocationDistributionCallProvider(CountMode::items));
    // Items "a" and "b" hold 1 and 5 pieces, which makes 6; "home" is the one location.
    EXPECT_EQ(summary.awaitData(), (DashboardStats{.totalItems = 2, .totalCount = 6, .locationCount = 1, .typeCount = 0}));
    // The first count is for items never printed, here "b"; the second takes "a", printed on the
    // fixed day itself.
    EXPECT_EQ(countsOf(printing.awaitData()), (QList<qint64>{1, 1, 0, 0, 0, 0, 0}));
    // Neither item was given a location, so both fall into the same first point.
    EXPECT_EQ(locations.awaitData().points.first().itemIds, (QStringList{"a", "b"}));

    // Only the settings change. The three listeners stay as they are, so new values can reach them
    // only if the providers recompute by themselves.
    container->notifier(localSettingsNProvider).update([](const LocalSettings &s) {
        return s.copyWith({.currentOrganizationId = QString("o2")});
    });
    // One item of 12 pieces, two locations and no types in "o2".
    EXPECT_TRUE(summary.becomes([](const DashboardStats &s) { return s == DashboardStats{1, 12, 2, 0}; }));
    // "c" was never printed, so it is counted in the first place and the rest are zero.
    EXPECT_TRUE(printing.becomes([](const QList<PrintingTimelinePoint> &p) { return countsOf(p) == QList<qint64>{1, 0, 0, 0, 0, 0, 0}; }));
    EXPECT_TRUE(locations.becomes([](const LabelDistribution &d) { return d.points.first().itemIds == QStringList{"c"}; }));
}

} // namespace
