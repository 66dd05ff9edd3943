/*
 * Builds the statistics repository and the data repositories under it on a temporary database, and
 * records what their streams deliver. SetUp goes from the database upwards, with the statistics
 * last, and TearDown lets go in the reverse order. A test writes rows through the SQL helpers,
 * which block until the statement is done, then listens with a Recorder and pumps the event loop
 * in waitFor until enough values have come. The repositories share one logger, whose history tells
 * how often a read ran, and all but the label hierarchy share one fake clock that a test can move.
 */
#pragma once

#include "tovrik/infrastructure/database/app_database.h"
#include "tovrik/infrastructure/database/powersync/init_power_sync.h"
#include "tovrik/infrastructure/mappers/stored_values.h"
#include "tovrik/infrastructure/repositories/changelog_repository_impl.h"
#include "tovrik/infrastructure/repositories/items_labels_repository_impl.h"
#include "tovrik/infrastructure/repositories/label_hierarchy_repository_impl.h"
#include "tovrik/infrastructure/repositories/labels_repository_impl.h"
#include "tovrik/infrastructure/repositories/statistics_repository_impl.h"

#include "foundation/fake_clock.h"

#include "statistics_test_support.h"
#include "support/event_loop.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace statistics_test {

// Stands in where the repositories require an organization source. Its futures are already
// finished, so asking it never waits on the event loop, and exists() is false for whatever id is
// given.
class NoOrganizations : public OrganizationRepository {
public:
    QFuture<bool> exists(const QString &) const override { return readyFuture(false); }
    foundation::Stream<QList<Organization>> watchOrganizations() const override { return {}; }
    foundation::Stream<std::optional<Organization>> watchOrganizationById(const QString &) const override { return {}; }
    QFuture<StoredTemplateRows> storedTemplateRows(const QString &) const override { return readyFuture(StoredTemplateRows{}); }
};

// Every event of one subscription, heard on the main thread; cancelled when destroyed.
template <typename T>
class Recorder {
public:
    // The callbacks capture this, so a recorder must stay where it was built; the QObject member
    // keeps it from being copied.
    explicit Recorder(const foundation::Stream<T> &stream)
    {
        m_subscription = stream.listen(
            &m_context, [this](const T &value) { values.append(value); },
            [this](const foundation::StreamError &error) { errors.append(error); }, [this] { done = true; });
    }
    // Cancels before the members are destroyed, because the callbacks write into the lists. A test
    // also ends a subscription this way, by letting the recorder go out of scope.
    ~Recorder() { m_subscription.cancel(); }

    // The latest value once there are `count` values.
    T waitFor(qsizetype count)
    {
        // The count is the total since construction, not the number still to come: after
        // waitFor(1), the next change is waitFor(2). A timeout records a failure but lets the test
        // run on with an older value, or with T{} if none came, so check the size before indexing
        // into the result.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return values.size() >= count; })) << "expected " << count << " values";
        return values.isEmpty() ? T{} : values.last();
    }

    QList<T> values;
    QList<foundation::StreamError> errors;
    // Set when the stream ends. An error goes to errors and leaves this as it was.
    bool done = false;

private:
    QObject m_context;
    foundation::Subscription m_subscription;
};

// A register in a temporary database, filled by SQL, with the data repositories and the
// statistics over them on a fake clock.
class StatisticsFixture : public ::testing::Test {
protected:
    // Runs after construction, so syncEnabled() and orgId() already reach the overrides of a
    // derived fixture.
    void SetUp() override
    {
        foundation::LoggerSettings settings;
        settings.useConsoleLogs = false;
        // loggedCount() reads this history, so it has to hold all the records a test counts.
        settings.maxHistoryItems = 5000;
        logger = std::make_shared<foundation::Logger>(settings);
        database = testsupport::await(initPowerSyncAt(directory.filePath("s.db"), syncEnabled(), logger));
        appDatabase = std::make_shared<AppDatabase>(database);
        testsupport::await(appDatabase->opened());
        const auto organizations = std::make_shared<NoOrganizations>();
        const bool localOnly = !syncEnabled();
        hierarchy = std::make_shared<LabelHierarchyRepositoryImpl>(database, orgId(), localOnly, logger);
        itemsLabels = std::make_shared<ItemsLabelsRepositoryImpl>(database, orgId(), organizations, hierarchy, localOnly, logger,
                                                                  FtsHelpers(), QStringLiteral("user-1"), clock);
        labels = std::make_shared<LabelsRepositoryImpl>(database, orgId(), organizations, localOnly, logger, clock);
        changelog = std::make_shared<ChangelogRepositoryImpl>(appDatabase, orgId(), organizations, localOnly, logger, clock);
        statistics = std::make_shared<StatisticsRepositoryImpl>(labels, itemsLabels, changelog, clock);
    }

    void TearDown() override
    {
        // The statistics hold the other repositories, and those hold the database, so owners are
        // released before what they own.
        statistics.reset();
        changelog.reset();
        labels.reset();
        itemsLabels.reset();
        hierarchy.reset();
        appDatabase.reset();
        // The remaining reference is the fixture's own. Events are pumped meanwhile, so that work
        // still queued can finish and drop its share of the database before the fixture closes it.
        testsupport::processEventsUntil([this] { return database.use_count() == 1; }, 2000);
    }

    // SetUp passes the opposite of this as localOnly to the data repositories, so the default
    // fixture is local only.
    virtual bool syncEnabled() const { return false; }
    // Goes both to the repositories and into the rows the helpers write, so that the two agree.
    virtual QString orgId() const { return {}; }

    // Waits for the statement, not for the streams watching the table. Follow it with waitFor or
    // drainEvents to see its effect.
    void sql(const QString &statement, const QVariantList &values = {}) { testsupport::await(database->execute(statement, values)); }

    // An independent item of count 1 created and updated at `created`; `columns` sets more columns.
    void addItem(const QString &id, const DateTime &created, const QVariantMap &columns = {})
    {
        QStringList names{"id", "name", "count", "instancesType", "itemId", "organizationId", "createdAt", "updatedAt"};
        QVariantList values{id, id, 1, "independent", id.toUpper(), orgId(), storedDate(created), storedDate(created)};
        for (auto column = columns.cbegin(); column != columns.cend(); ++column) {
            // A column that already has a default is replaced in place, as naming it twice would
            // break the INSERT. {"count", 12} overwrites the 1 at index 2, while {"locationId",
            // "home"} is appended as a ninth column.
            const qsizetype at = names.indexOf(column.key());
            if (at >= 0) {
                values[at] = column.value();
            } else {
                names.append(column.key());
                values.append(column.value());
            }
        }
        // Column names go into the statement as text and values are bound, one "?" per name, so
        // names and values must stay equally long.
        sql(QStringLiteral("INSERT INTO items (%1) VALUES (%2)").arg(names.join(", "), QStringList(names.size(), QStringLiteral("?")).join(u',')), values);
    }

    void addLabel(const QString &id, const QString &type, const QString &name, const QVariant &parent = {})
    {
        // Without a parent, parentId is bound as null and the label is a root.
        sql("INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, parentId, organizationId, createdAt, updatedAt) "
            "VALUES (?, ?, 57366, '#ff2196f3', ?, ?, ?, '2025-01-01T00:00:00.000Z', '2025-01-01T00:00:00.000Z')",
            {id, type, name, parent, orgId()});
    }

    void link(const QString &itemId, const QString &labelId)
    {
        // itemId is the id of the items row, such as "a", not the upper-case text addItem puts
        // into that row's own itemId column. The label need not exist, which lets a test link to a
        // missing one.
        sql("INSERT INTO items_labels (id, itemId, labelId, organizationId, createdAt, updatedAt) VALUES (?, ?, ?, ?, '', '')",
            {itemId + "-" + labelId, itemId, labelId, orgId()});
    }

    // A change entry created at `createdAt`, a stored date text.
    void addEntry(const QString &modificationType, const QString &elementId, const QString &createdAt, const QVariant &userId = {},
                  const QVariant &userName = {}, const QString &elementType = QStringLiteral("item"))
    {
        // Entries are numbered e1, e2 and so on, from 1 in each test, since gtest builds a new
        // fixture for each. The date text is stored unchanged, so a test can pass offsets or text
        // that is no date.
        sql("INSERT INTO changelog (id, data, elementType, elementId, type, modificationType, userId, userName, organizationId, "
            "createdAt, updatedAt) VALUES (?, '{}', ?, ?, 'data', ?, ?, ?, ?, ?, ?)",
            {QStringLiteral("e%1").arg(++m_entries), elementType, elementId, modificationType, userId, userName, orgId(), createdAt,
             createdAt});
    }

    // How often the logger kept a record starting with `prefix`.
    qsizetype loggedCount(const QString &prefix) const
    {
        const auto records = logger->history();
        return std::count_if(records.begin(), records.end(), [&](const foundation::LogRecord &r) { return r.message.startsWith(prefix); });
    }

    // Declared before the database so that it is destroyed after it; the directory's files are
    // removed once the handle is gone.
    QTemporaryDir directory;
    // Noon on 10 March 2026. The repositories hold this same object, so clock->set() in a test
    // also reaches those already built.
    std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>(local(2026, 3, 10, 12));
    foundation::LoggerPtr logger;
    PowerSyncDatabasePtr database;
    std::shared_ptr<AppDatabase> appDatabase;
    std::shared_ptr<LabelHierarchyRepositoryImpl> hierarchy;
    std::shared_ptr<ItemsLabelsRepositoryImpl> itemsLabels;
    std::shared_ptr<LabelsRepositoryImpl> labels;
    std::shared_ptr<ChangelogRepositoryImpl> changelog;
    std::shared_ptr<StatisticsRepositoryImpl> statistics;

private:
    int m_entries = 0;
};

} // namespace statistics_test
