#pragma once

#include "tovrik/infrastructure/database/app_database.h"
#include "tovrik/infrastructure/database/powersync/init_power_sync.h"
#include "tovrik/infrastructure/mappers/stored_values.h"
#include "tovrik/infrastructure/repositories/items_repository_impl.h"
#include "tovrik/infrastructure/repositories/items_labels_repository_impl.h"
#include "tovrik/infrastructure/repositories/label_hierarchy_repository_impl.h"
#include "tovrik/infrastructure/repositories/labels_repository_impl.h"

#include "support/event_loop.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>


namespace testsupport {

using namespace tovrik;
using foundation::DateTime;

class FakeOrganizations : public OrganizationRepository {
public:
    QStringList stored;
    QFuture<bool> exists(const QString &id) const override { return readyFuture(stored.contains(id)); }
    foundation::Stream<QList<Organization>> watchOrganizations() const override { return {}; }
    foundation::Stream<std::optional<Organization>> watchOrganizationById(const QString &) const override { return {}; }
    QFuture<StoredTemplateRows> storedTemplateRows(const QString &) const override { return readyFuture(StoredTemplateRows{}); }
};

// "Now" is 2026-03-10 12:00 local time.
class FixedClock : public foundation::Clock {
public:
    foundation::DateTime now() const override { return foundation::DateTime::fromLocalParts(2026, 3, 10, 12); }
};

inline foundation::LoggerPtr quietLogger()
{
    foundation::LoggerSettings settings;
    settings.useConsoleLogs = false;
    return std::make_shared<foundation::Logger>(settings);
}

inline Item item(const QString &id, const QString &name, int count, const QString &code)
{
    const auto t = DateTime::fromUtcParts(2026, 1, 1);
    return Item{.id = id, .name = name, .count = count, .instancesType = ItemInstancesType::independent, .itemId = code,
                .description = std::nullopt, .expirationDate = std::nullopt, .lastCheckinDatetime = std::nullopt,
                .locationId = std::nullopt, .typeId = std::nullopt, .lastModifiedByUserId = std::nullopt,
                .lastPrintedAt = std::nullopt, .lastPrintedCount = std::nullopt, .lastPrintedByUserId = std::nullopt,
                .organizationId = QString(), .createdAt = t, .updatedAt = t};
}

template <typename T>
T firstValue(const foundation::Stream<T> &stream, int timeoutMs = 5000)
{
    std::optional<T> value;
    QObject context;
    auto subscription = stream.listen(&context, [&](const T &v) { if (!value) value = v; },
                                      [](const foundation::StreamError &e) { ADD_FAILURE() << foundation::describeException(e.error).toStdString(); });
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return value.has_value(); }, timeoutMs));
    subscription.cancel();
    return value.value_or(T{});
}

inline QStringList ids(const QList<Item> &items)
{
    QStringList result;
    for (const Item &i : items)
        result.append(i.id);
    return result;
}

// A small register in local-only mode: Home > Kitchen (locations), Tools (type), tags red/blue.
// Dates are spread around the fixed "now" (2026-03-10 12:00 local) so that every date preset
// tells the items apart.
class RegisterFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        logger = quietLogger();
        const QString file = directory.filePath("t.db");
        const bool restored = restoreDatabase(file);
        database = testsupport::await(initPowerSyncAt(file, syncEnabled(), logger));
        appDatabase = std::make_shared<AppDatabase>(database);
        testsupport::await(appDatabase->opened());
        organizations = std::make_shared<FakeOrganizations>();
        const OrganizationRepositoryPtr checked = organizationRepository();
        hierarchy = std::make_shared<LabelHierarchyRepositoryImpl>(database, orgId(), !syncEnabled(), logger);
        repository = std::make_shared<ItemsRepositoryImpl>(database, orgId(), checked, hierarchy, !syncEnabled(), logger,
                                                           FtsHelpers(), QStringLiteral("user-1"), std::make_shared<FixedClock>());
        itemsLabels = std::make_shared<ItemsLabelsRepositoryImpl>(database, orgId(), checked, hierarchy, !syncEnabled(),
                                                                  logger, FtsHelpers(), QStringLiteral("user-1"));
        labels = std::make_shared<LabelsRepositoryImpl>(database, orgId(), checked, !syncEnabled(), logger);
        if (!syncEnabled() && !restored)
            seed();
    }
    // Fixtures holding more users of the database release them first, then call this.
    void TearDown() override
    {
        repository.reset();
        itemsLabels.reset();
        labels.reset();
        hierarchy.reset();
        appDatabase.reset();
        // Queries still finishing on the database's threads hold it too. Released there, it would
        // close on a thread of its own after the test; waiting lets it close here, before the
        // temporary directory goes. Users the fixture does not know of make this wait its full time.
        processEventsUntil([this] { return database.use_count() == 1; }, 2000);
    }

    virtual bool syncEnabled() const { return false; }
    // Places a database file of the fixture's own at `file` before it is opened, instead of the
    // small register written after; answers whether it did.
    virtual bool restoreDatabase(const QString &file)
    {
        Q_UNUSED(file);
        return false;
    }
    virtual QString orgId() const { return {}; }
    // What the repositories ask whether the organisation exists: the fake `organizations` unless
    // a fixture needs the real lookup.
    virtual OrganizationRepositoryPtr organizationRepository() { return organizations; }

    // True when the logger kept a record with exactly this message.
    bool logged(const QString &message) const
    {
        const auto records = logger->history();
        return std::any_of(records.begin(), records.end(), [&](const foundation::LogRecord &r) { return r.message == message; });
    }

    void sql(const QString &statement, const QVariantList &values = {}) { testsupport::await(database->execute(statement, values)); }

    void seed()
    {
        const QString label = "INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, parentId, organizationId, createdAt, updatedAt) "
                              "VALUES (?, ?, 0, '#ff000000', ?, ?, '', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')";
        sql(label, {"home", "location", "Home", QVariant()});
        sql(label, {"kitchen", "location", "Kitchen", "home"});
        sql(label, {"tools", "type", "Tools", QVariant()});
        sql(label, {"red", "tag", "Red", QVariant()});
        sql(label, {"blue", "tag", "Blue", QVariant()});
        const auto utc = [](int month, int day, int hour = 0) { return DateTime::fromUtcParts(2026, month, day, hour); };
        QList<Item> items{
            item("a", "Apple", 0, "AB12").copyWith({.locationId = QString("home"), .createdAt = DateTime::fromUtcParts(2025, 6, 1),
                                                  .updatedAt = utc(3, 10, 9)}),
            item("b", "Banana drill", 5, "CD34").copyWith({.expirationDate = utc(3, 10, 22), .lastCheckinDatetime = utc(3, 10, 8),
                                                       .locationId = QString("kitchen"), .typeId = QString("tools"),
                                                       .lastPrintedAt = utc(3, 9, 10), .createdAt = utc(1, 2), .updatedAt = utc(3, 9, 10)}),
            // Stored with an offset: "22:30 +01:00" sorts after b's "22:00Z" as text but is earlier as an instant.
            item("c", "Cherry", 10, "EF56").copyWith({.instancesType = ItemInstancesType::shared,
                                                   .expirationDate = DateTime::fromUtcParts(2026, 3, 10, 21, 30).toLocal(),
                                                   .lastCheckinDatetime = utc(1, 5), .createdAt = utc(3, 1), .updatedAt = utc(3, 5)}),
            item("d", "Drill bits", 11, "XAB99").copyWith({.description = QString("For the kitchen"), .expirationDate = utc(3, 12, 9), .typeId = QString("tools"),
                                                       .lastPrintedAt = utc(1, 4), .createdAt = utc(3, 10, 8), .updatedAt = utc(1, 1)}),
        };
        ASSERT_TRUE(testsupport::await(repository->createItems(items).run()).isRight());
        const QString link = "INSERT INTO items_labels (id, itemId, labelId, organizationId, createdAt, updatedAt) VALUES (?, ?, ?, '', '', '')";
        sql(link, {"l1", "a", "red"});
        sql(link, {"l2", "a", "blue"});
        sql(link, {"l3", "c", "blue"});
    }

    QTemporaryDir directory;
    foundation::LoggerPtr logger;
    PowerSyncDatabasePtr database;
    std::shared_ptr<AppDatabase> appDatabase;
    std::shared_ptr<FakeOrganizations> organizations;
    std::shared_ptr<LabelHierarchyRepositoryImpl> hierarchy;
    std::shared_ptr<ItemsRepositoryImpl> repository;
    std::shared_ptr<ItemsLabelsRepositoryImpl> itemsLabels;
    std::shared_ptr<LabelsRepositoryImpl> labels;
};

} // namespace testsupport
