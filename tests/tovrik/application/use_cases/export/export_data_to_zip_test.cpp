/*
 * Runs the export use case against a real test database and reads the resulting ZIP back to check
 * its CSV files, its log lines and its answer on failure. Most of the tests seed one synced
 * organisation, build the use case from repositories over that database, and unzip what it
 * returns. One swaps in an export service that fails, and the last gets the use case from its
 * provider and exports the local rows of the base fixture.
 */
#include "tovrik/application/use_cases/export/export_use_case_providers.h"

#include "tovrik/application/use_cases/export/export_data_to_zip.h"
#include "tovrik/domain/export/export_data.h"
#include "tovrik/domain/export/export_service.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/export/archive_reading.h"
#include "tovrik/infrastructure/export/csv_export_service.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/repositories/member_user_repository_impl.h"
#include "tovrik/infrastructure/repositories/organization_repository_impl.h"

#include "tovrik/application/use_cases/use_case_fixture.h"

#include "foundation/futures.h"

#include <stdexcept>

using namespace testsupport;

namespace {

// An organisation's register in synced mode: one item with a tag, a member, and many entries.
class ExportDataToZipTest : public UseCaseFixture {
protected:
    bool syncEnabled() const override { return true; }
    QString orgId() const override { return QStringLiteral("org-1"); }

    void SetUp() override
    {
        // The base setup comes first, since the organisation store and the database used below
        // belong to it.
        UseCaseFixture::SetUp();
        organizations->stored = {orgId()};
        const QString t = QStringLiteral("2026-01-01T00:00:00.000Z");
        sql("INSERT INTO organization (id, name, isDefault, doesVerification, createdAt, updatedAt) VALUES ('org-1', 'Dílna', 1, 0, ?, ?)",
            {t, t});
        sql("INSERT INTO user (id, name, email, emailVerified, createdAt, updatedAt) VALUES ('u1', 'Anna', 'anna@example.cz', 1, ?, ?)",
            {t, t});
        sql("INSERT INTO member (id, organizationId, userId, role, createdAt) VALUES ('m1', 'org-1', 'u1', 'owner', ?)", {t});
        sql("INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, parentId, organizationId, createdAt, updatedAt) "
            "VALUES ('red', 'tag', 58488, '#FF42AF8B', 'Red', NULL, 'org-1', ?, ?)",
            {t, t});
        sql("INSERT INTO items (id, name, count, instancesType, itemId, organizationId, createdAt, updatedAt) "
            "VALUES ('i1', 'Box', 1, 'independent', 'B-1', 'org-1', ?, ?)",
            {t, t});
        sql("INSERT INTO items_labels (id, itemId, labelId, organizationId, createdAt, updatedAt) VALUES ('l1', 'i1', 'red', 'org-1', ?, ?)",
            {t, t});
    }

    // `count` entries, entry n created n seconds after the new year.
    void addEntries(int count)
    {
        // One statement makes the rows numbered 1 to count, each at its own second, so newest
        // first is a definite order: c1 is at 00:00:01 and c10001 at 02:46:41. The row for 1 is
        // the starting point of the recursion and is inserted whatever the count, so a count of 0
        // would still add one entry.
        sql("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < ?) "
            "INSERT INTO changelog (id, data, elementType, elementId, type, modificationType, organizationId, createdAt, updatedAt) "
            "SELECT 'c' || k, '{}', 'item', 'i1', 'data', 'create', 'org-1', "
            "strftime('%Y-%m-%dT%H:%M:%S.000Z', '2026-01-01', '+' || k || ' seconds'), "
            "strftime('%Y-%m-%dT%H:%M:%S.000Z', '2026-01-01', '+' || k || ' seconds') FROM n",
            {count});
    }

    // The export service is the one part a test can replace. The repositories stay real, so a test
    // with a failing service still goes through the actual reading of the data.
    ExportDataToZip useCase(ExportServicePtr service = std::make_shared<CsvExportService>())
    {
        return ExportDataToZip(service,
                               {.organizations = std::make_shared<OrganizationRepositoryImpl>(database, logger),
                                .items = repository,
                                .labels = labels,
                                .changelogs = changelogs,
                                .itemLabels = itemsLabels,
                                .members = std::make_shared<MemberUserRepositoryImpl>(database, logger)},
                               orgId(), useCaseLogger(), clock);
    }
};

class FailingExportService : public ExportService {
public:
    QFuture<QByteArray> exportToZip(const ExportData &) const override
    {
        // The error travels inside the returned future and is not thrown by the call, so the use
        // case meets it when it waits for the result.
        return foundation::failedFuture<QByteArray>(std::runtime_error("Failed to encode ZIP archive"));
    }
};

TEST_F(ExportDataToZipTest, GathersLinksMembersAndTheNewest10000Entries)
{
    // One entry more than the export takes, so the cut falls on exactly one entry, the oldest.
    addEntries(10001);
    const auto result = await(useCase().call().run(), 30000);
    // The message after the check is evaluated just when the check fails, so left() is not called
    // on a successful result.
    ASSERT_TRUE(result.isRight()) << result.left()->toString().toStdString();
    const UnzippedArchive archive(result.right());
    EXPECT_TRUE(archive.intact());

    // The stored time is midnight UTC and the cell reads 01:00, so times are written one hour
    // ahead of the stored value here. Rows are parted by CRLF and the last one has none after it,
    // which an exact comparison of the whole file would show.
    EXPECT_EQ(archive.entry("item_labels.csv"), "ID,Item ID,Label ID,Organization ID,Created At,Updated At\r\n"
                                                "l1,i1,red,org-1,2026-01-01 01:00:00,2026-01-01 01:00:00");
    EXPECT_EQ(archive.entry("members.csv"), "ID,User ID,Organization ID,Role,Name,Email,Email Verified,Created At\r\n"
                                            "m1,u1,org-1,owner,Anna,anna@example.cz,true,2026-01-01 01:00:00");
    const QList<QStringList> entries = readRfc4180(archive.entry("changelog.csv"));
    // The header is row 0, so 10001 rows mean 10000 entries, and the newest is at index 1.
    ASSERT_EQ(entries.size(), 10001);
    EXPECT_EQ(entries[1][0], "c10001"); // newest first
    EXPECT_EQ(entries.last()[0], "c2"); // the oldest one is left out
    // The total counts the entries that were exported, not the 10001 that are stored.
    EXPECT_TRUE(archive.entry("metadata.csv").endsWith("Total Item-Label Links,1\r\nTotal Members,1\r\nTotal Changelog Entries,10000"));

    for (const QString &line : {QStringLiteral("Starting data export to ZIP"), QStringLiteral("Found 1 organizations to export"),
                                QStringLiteral("Exporting 1 items, 1 labels, 10000 changelog entries"),
                                QStringLiteral("Export completed, file size: %1 bytes").arg(result.right().size())})
        EXPECT_TRUE(logged(line)) << line.toStdString();
    // The export only reads.
    EXPECT_EQ(entries.size() - 1, 10000);
    EXPECT_EQ(await(database->getAll("SELECT count(*) FROM changelog"))[0].at(0).toInt(), 10001);
}

TEST_F(ExportDataToZipTest, AnUnreadableTimeIsAnEmptyCellAndTheBackupCompletes)
{
    // Two kinds of unreadable time in one row: an empty text and a text that is no time. Each must
    // become an empty cell, and the link itself must stay in the file.
    sql("INSERT INTO items_labels (id, itemId, labelId, organizationId, createdAt, updatedAt) "
        "VALUES ('l2', 'i1', 'red', 'org-1', '', 'not a time')");
    const auto result = await(useCase().call().run());
    ASSERT_TRUE(result.isRight()) << result.left()->toString().toStdString();
    const QList<QStringList> links = readRfc4180(UnzippedArchive(result.right()).entry("item_labels.csv"));
    // The header and two links. Their order is not fixed by this test, so both rows are looked up
    // by content.
    ASSERT_EQ(links.size(), 3);
    EXPECT_TRUE(links.contains(QStringList{"l2", "i1", "red", "org-1", "", ""}));
    EXPECT_TRUE(links.contains(QStringList{"l1", "i1", "red", "org-1", "2026-01-01 01:00:00", "2026-01-01 01:00:00"}));
    // The log line quotes the stored value, so an empty one is still visible as "".
    EXPECT_TRUE(logged("ItemsLabelsRepository.getItemLabels: unreadable createdAt of link l2: \"\""));
    EXPECT_TRUE(logged("ItemsLabelsRepository.getItemLabels: unreadable updatedAt of link l2: \"not a time\""));
}

TEST_F(ExportDataToZipTest, AFailureIsLoggedAndAnswered)
{
    const auto result = await(useCase(std::make_shared<FailingExportService>()).call().run());
    ASSERT_TRUE(result.isLeft());
    // The cast gives null for another kind of error, so the check after it also fixes the type
    // that callers receive. The service's own text must survive inside it.
    const auto failure = std::dynamic_pointer_cast<const RepositoryDatabaseError>(result.left());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->error().toString(), "Failed to encode ZIP archive");
    bool loggedAsInfo = false;
    // Message and level have to match on the same record. The failure is expected at info level,
    // so a change of level would fail the test.
    for (const auto &record : logger->history())
        loggedAsInfo |= record.message == "Export failed: Failed to encode ZIP archive" && record.level == foundation::LogLevel::info;
    EXPECT_TRUE(loggedAsInfo);
}

class FixedSettings : public LocalSettingsN {
public:
    // Returns default settings without reading the ref, so the provider under test needs no stored
    // settings.
    LocalSettings build(foundation::Ref &) override { return LocalSettings{}; }
};

using ExportProviderTest = UseCaseFixture;

TEST_F(ExportProviderTest, TheProviderExportsTheLocalRegister)
{
    // The seeded links carry no times, which the typed reading refuses.
    sql("UPDATE items_labels SET createdAt = '2026-01-01T00:00:00.000Z', updatedAt = '2026-01-01T00:00:00.000Z'");
    // The container replaces the logger, the database and the settings with the test's own. The
    // rest of what the export needs is built by the providers themselves, which is the wiring this
    // test covers.
    foundation::ProviderContainer container({
        loggerProvider.overrideWithValue(logger),
        powerSyncInstanceProvider.overrideWithValue(database),
        localSettingsNProvider.overrideWith([] { return std::make_unique<FixedSettings>(); }),
    });
    const auto result = await(container.read(exportDataToZipProvider)->call().run());
    ASSERT_TRUE(result.isRight()) << result.left()->toString().toStdString();
    const UnzippedArchive archive(result.right());
    // Each size includes the header row: four items, five labels and three links were seeded. The
    // members file has its header and nothing more, as there are no members to export.
    EXPECT_EQ(readRfc4180(archive.entry("items.csv")).size(), 5);
    EXPECT_EQ(readRfc4180(archive.entry("labels.csv")).size(), 6);
    EXPECT_EQ(readRfc4180(archive.entry("item_labels.csv")).size(), 4);
    EXPECT_EQ(readRfc4180(archive.entry("members.csv")).size(), 1);
}

} // namespace
