/*
 * Runs the use case that fills a new local register with a home template of labels and items,
 * against a real database in a temporary folder. The fixture builds the database, the settings
 * service and the provider container in that order, since the container is handed the finished
 * settings record. A test runs the call to its end and then judges it by SQL counts, the stored
 * setup flag and the log history. Failures are provoked from outside the use case: by a repository
 * that stores a label ahead of the batch, or by a database trigger that refuses inserts. The last
 * test needs no fixture and checks only how errors are classed as duplicates.
 */
#include "tovrik/application/use_cases/seed_data/seed_data_use_case_providers.h"
#include "tovrik/application/use_cases/seed_data/seed_local_mode_labels_use_case.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/infrastructure/database/app_database_providers.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/local_storage/adapters/box_adapter_registrar.h"
#include "tovrik/infrastructure/local_storage/local_settings.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_service.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service_impl.h"

#include "replivo/database/sqlite_exception.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"
#include "tovrik/infrastructure/repositories/register_fixture.h"
#include "tovrik/infrastructure/seed_data/seed_color_scheme.h"

#include <sqlite3.h>

using namespace tovrik;
using testsupport::FakeOrganizations;

namespace {

// The run's name as it appears in the log; the tests append " started", " succeeded" or " failed"
// to it.
const QString kRun = QStringLiteral("Seed local mode with home labels and items");
// ARGB values. The first one comes back as the stored background of the label Home: 0xFF7C7FF2 is
// written as '#ff7c7ff2'.
const SeedColorScheme kScheme{0xFF7C7FF2, 0xFF9CA3AF};

// A labels repository that reports an empty register and, before its batch, stores the batch's
// first label itself, so that the batch runs into a primary-key violation.
class CollidingLabels final : public LabelsRepository {
public:
    explicit CollidingLabels(LabelsRepositoryPtr inner) : m_inner(std::move(inner)) {}
    foundation::Stream<QList<Label>> watchLabels(const std::optional<LabelsFilter> &) const override
    {
        // The filter is ignored and the inner repository is not asked, so the use case goes on to
        // its batch even when rows exist.
        return foundation::Stream<QList<Label>>::value({});
    }
    foundation::TaskEither<RepositoryErrorPtr, QList<Label>> createLabels(const QList<Label> &labels) const override
    {
        // Waits for the single insert before the batch is even built, so the first id is already
        // in the table when the batch reaches it. The list must not be empty, because first()
        // needs an element.
        testsupport::await(m_inner->createLabel(labels.first()).run());
        return m_inner->createLabels(labels);
    }
    // This and the remaining overrides pass straight through, so the collision is the only
    // difference from the inner repository.
    foundation::Stream<std::optional<Label>> watchLabel(const QString &id) const override { return m_inner->watchLabel(id); }
    foundation::TaskEither<RepositoryErrorPtr, Label> createLabel(const Label &l, const HistoryOf<Label> &h) const override { return m_inner->createLabel(l, h); }
    foundation::TaskEither<RepositoryErrorPtr, QList<Label>> createLabelsWithDefinedOrganization(const QList<Label> &l) const override
    {
        return m_inner->createLabelsWithDefinedOrganization(l);
    }
    foundation::TaskEither<RepositoryErrorPtr, Label> updateLabel(const Label &l, const HistoryOf<Label> &h) const override { return m_inner->updateLabel(l, h); }
    foundation::TaskEither<RepositoryErrorPtr, QList<Label>> deleteLabel(const QString &id, const HistoryOf<QList<Label>> &history) const override
    {
        return m_inner->deleteLabel(id, history);
    }

private:
    LabelsRepositoryPtr m_inner;
};

// A new local-only register, its settings store, and the use case as the container builds it.
class SeedFixture : public ::testing::Test {
protected:
    // The order matters: the store gets its folder before adapters are registered and the service
    // is started on it, and the settings are written before the container takes its copy of them.
    void SetUp() override
    {
        logger = testsupport::quietLogger();
        database = testsupport::await(initPowerSyncAt(directory.filePath("t.db"), false, logger));
        store->init(directory.filePath("settings"));
        BoxAdapterRegistrar::registerAdapters(*store);
        settingsService = std::make_shared<LocalSettingsService>(store, logger);
        testsupport::await(settingsService->init());
        // The id given here must turn up as lastModifiedByUserId on the seeded items. The setup
        // flag is left at its default, which is open.
        testsupport::await(settingsService->updateSettings(LocalSettings{.currentUserId = QString("user-1")}));
        container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::ProviderOverride>{
            loggerProvider.overrideWithValue(logger), powerSyncInstanceProvider.overrideWithValue(database),
            localSettingsServiceProvider.overrideWithValue(settingsService),
            localSettingsInitProvider.overrideWithValue(settingsService->getSettings())});
        // The callback does nothing; the subscription is there to keep a listener on the provider
        // until TearDown, across the several reads a test may make.
        subscription = container->listen(seedLocalModeLabelsUseCaseProvider, [](const SeedLocalModeLabelsUseCasePtr &) {});
        testsupport::drainEvents();
        english = testsupport::await(AppLocale(AppLocale::en).build());
    }
    void TearDown() override
    {
        // The subscription came from the container, so it is closed while the container still
        // exists.
        subscription.close();
        container.reset();
    }

    SeedLocalModeLabelsUseCasePtr useCase() { return container->read(seedLocalModeLabelsUseCaseProvider); }
    // The use case over `labels` and the rest as the container builds it.
    SeedLocalModeLabelsUseCase useCaseWith(LabelsRepositoryPtr labels)
    {
        // Built over the same database and with the same empty organization id as the label
        // repository, so the items are checked against the labels this test really stored.
        const auto hierarchy = std::make_shared<LabelHierarchyRepositoryImpl>(database, QString(), true, logger);
        return SeedLocalModeLabelsUseCase(
            std::move(labels),
            std::make_shared<ItemsRepositoryImpl>(database, QString(), organizations, hierarchy, true, logger, FtsHelpers(), "user-1"),
            container->read(localSettingsRepositoryProvider), UseCaseLogger(std::make_shared<LoggingServiceImpl>(logger)),
            container->read(appDatabaseProvider));
    }
    // Writes to the fixture's own database. Wrapped in CollidingLabels, it receives both the early
    // single insert and the batch, which is why the two can collide.
    LabelsRepositoryPtr localLabels() { return std::make_shared<LabelsRepositoryImpl>(database, QString(), organizations, true, logger); }

    void sql(const QString &statement, const QVariantList &values = {}) { testsupport::await(database->execute(statement, values)); }
    // Takes the first column of the one row returned. A count(*) query yields a row even for an
    // empty table, so at(0) is there.
    qint64 count(const QString &query)
    {
        return testsupport::await(database->get(query)).at(0).toLongLong();
    }
    bool setupCompleted() const { return settingsService->getSettings().hasCompletedLocalSetup; }
    bool logged(const QString &text) const
    {
        // A substring match over the whole history, which is not cleared between runs: in a test
        // with two runs, a hit may come from either.
        const auto history = logger->history();
        return std::any_of(history.begin(), history.end(), [&](const foundation::LogRecord &r) {
            return r.message.contains(text) || r.title.contains(text);
        });
    }
    // Runs the call to its end; the failure's text, or nothing.
    std::optional<QString> run(QFuture<void> call)
    {
        // Events are processed until the future is done, because blocking in waitForFinished()
        // first would stop the loop that the call's own steps need. Once it is finished,
        // waitForFinished() only rethrows a stored exception.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return call.isFinished(); }));
        try {
            call.waitForFinished();
        } catch (const RepositoryFailureException &failure) {
            // Handlers are tried in order, so this one stands first to give the repository error's
            // own text instead of what().
            return failure.error()->toString();
        } catch (const std::exception &failure) {
            return QString::fromUtf8(failure.what());
        }
        // Empty means success, so EXPECT_FALSE(run(...)) reads as "did not fail".
        return std::nullopt;
    }

    // Declared first and therefore destroyed last, after the database and the store that keep
    // their files in it.
    QTemporaryDir directory;
    foundation::LoggerPtr logger;
    PowerSyncDatabasePtr database;
    std::shared_ptr<BoxStore> store = std::make_shared<BoxStore>();
    LocalSettingsServicePtr settingsService;
    std::shared_ptr<FakeOrganizations> organizations = std::make_shared<FakeOrganizations>();
    std::unique_ptr<foundation::ProviderContainer> container;
    foundation::ProviderSubscription subscription;
    TranslationsPtr english;
};

TEST_F(SeedFixture, SeedsTheHomeTemplateOnceThenNeverAgain)
{
    EXPECT_FALSE(run(useCase()->call(kScheme, english)));
    // The three kinds below add up to this total: 19 locations, 20 types and 11 tags make 50.
    EXPECT_EQ(count("SELECT count(*) FROM labels"), 50);
    EXPECT_EQ(count("SELECT count(*) FROM labels WHERE type = 'location'"), 19);
    EXPECT_EQ(count("SELECT count(*) FROM labels WHERE type = 'type'"), 20);
    EXPECT_EQ(count("SELECT count(*) FROM labels WHERE type = 'tag'"), 11);
    EXPECT_EQ(count("SELECT count(*) FROM labels WHERE organizationId = ''"), 50);
    // With 50 labels and 34 children, 16 labels stand at the top. The join drops a child whose
    // parent id matches no row, so a dangling parent would lower the count.
    EXPECT_EQ(count("SELECT count(*) FROM labels c JOIN labels p ON p.id = c.parentId"), 34) << "every child finds its parent";
    // A label two levels down adds two rows. The 34 children give 34 rows for their direct
    // parents, and the other 16 are for more distant ancestors.
    EXPECT_EQ(count("SELECT count(*) FROM label_hierarchy WHERE depth > 0"), 50) << "one row per ancestor";
    EXPECT_EQ(count("SELECT count(*) FROM items WHERE organizationId = '' AND lastModifiedByUserId = 'user-1'"), 5);
    EXPECT_EQ(count("SELECT count(*) FROM items i JOIN labels l ON l.id = i.locationId "
                    "WHERE i.name = 'Milk' AND l.name = 'Refrigerator'"), 1);
    // An item may have a type and no location; the location must then be NULL and not an empty
    // string.
    EXPECT_EQ(count("SELECT count(*) FROM items i JOIN labels l ON l.id = i.typeId "
                    "WHERE i.name = 'Passport' AND l.name = 'Legal and Financial' AND i.locationId IS NULL"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM labels WHERE name = 'Home' AND iconBackgroundColor = '#ff7c7ff2'"), 1);
    EXPECT_TRUE(setupCompleted());
    EXPECT_TRUE(logged(kRun + " started"));
    EXPECT_TRUE(logged(kRun + " succeeded"));

    // A second run, as after a lost flag: the labels are there, so nothing is added.
    testsupport::await(settingsService->updateSettings(settingsService->getSettings().copyWith({.hasCompletedLocalSetup = false})));
    EXPECT_FALSE(run(useCase()->call(kScheme, english)));
    EXPECT_EQ(count("SELECT count(*) FROM labels"), 50);
    EXPECT_EQ(count("SELECT count(*) FROM items"), 5);
    // The flag is set again although nothing was stored, so a register that already has labels
    // does not stay in setup.
    EXPECT_TRUE(setupCompleted());
}

TEST_F(SeedFixture, CzechTableGivesCzechNames)
{
    // The language comes from the table passed to call(); the settings record of this fixture
    // names no locale.
    const TranslationsPtr czech = testsupport::await(AppLocale(AppLocale::cs).build());
    EXPECT_FALSE(run(useCase()->call(kScheme, czech)));
    EXPECT_EQ(count("SELECT count(*) FROM labels"), 50);
    EXPECT_EQ(count("SELECT count(*) FROM items i JOIN labels l ON l.id = i.locationId "
                    "WHERE i.name = 'Mléko' AND l.name = 'Lednice'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM labels WHERE name = 'Home'"), 0);
}

// Anything stored in either copy keeps the register as it is; the setup is still completed.
TEST_F(SeedFixture, RegisterHoldingRowsIsNotAddedTo)
{
    // %1 is the table and %2 the organization. The second case below, for example, puts a label of
    // 'org-1' into inactive_synced_labels.
    const QString label = "INSERT INTO %1 (id, type, iconCode, iconBackgroundColor, name, organizationId, createdAt, updatedAt) "
                          "VALUES ('x', 'tag', 0, '#ff000000', 'Mine', '%2', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')";
    const QString item = "INSERT INTO %1 (id, name, count, instancesType, itemId, organizationId, createdAt, updatedAt) "
                         "VALUES ('i', 'Mine', 1, 'independent', 'M1', '%2', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')";
    // One label and one item for each of the two copies, so each of the four tables is once the
    // only one holding a row.
    const QStringList cases = {label.arg("labels", ""), label.arg("inactive_synced_labels", "org-1"),
                               item.arg("inactive_synced_items", "org-1"), item.arg("items", "")};
    for (const QString &statement : cases) {
        SCOPED_TRACE(statement.toStdString());
        sql(statement);
        // Writing a default record reopens the setup flag that the previous round closed; without
        // it the check at the end of the round could pass on an old value.
        testsupport::await(settingsService->updateSettings(LocalSettings{}));
        EXPECT_EQ(run(useCase()->call(kScheme, english)), std::nullopt);
        // Template rows have other names than 'Mine', so a zero here means that nothing was added,
        // whichever table held the row.
        EXPECT_EQ(count("SELECT count(*) FROM labels WHERE name <> 'Mine'"), 0);
        EXPECT_EQ(count("SELECT count(*) FROM items WHERE name <> 'Mine'"), 0);
        EXPECT_TRUE(setupCompleted());
        // Empties all four tables whichever one was used, so that the next statement again meets
        // an otherwise empty register.
        for (const char *table : {"labels", "items", "inactive_synced_labels", "inactive_synced_items"})
            sql(QStringLiteral("DELETE FROM %1").arg(table));
    }
}

// A label batch colliding with a stored key is passed over, but the items would then name labels
// that are not there: they are refused, and the run ends with the setup open. The next run finds
// the register holding rows and completes the setup without adding to it.
TEST_F(SeedFixture, DuplicateKeysArePassedOverButNoItemNamesAMissingLabel)
{
    // Keeps what stands before the first colon, the kind of error. A run that did not fail gives
    // an empty string and so fails the comparison. The use case is a temporary, which lives until
    // the end of this full expression, and run() waits for the call within it.
    EXPECT_EQ(run(useCaseWith(std::make_shared<CollidingLabels>(localLabels())).call(kScheme, english)).value_or(QString()).section(u':', 0, 0),
              "MissingLabelError");
    // The row left is the one CollidingLabels stored on its own before the batch.
    EXPECT_EQ(count("SELECT count(*) FROM labels"), 1) << "the batch was rolled back";
    EXPECT_EQ(count("SELECT count(*) FROM items"), 0);
    EXPECT_FALSE(setupCompleted());
    // This run uses the container's use case, whose label repository does report the stored row.
    EXPECT_FALSE(run(useCase()->call(kScheme, english)));
    EXPECT_EQ(count("SELECT count(*) FROM items"), 0);
    EXPECT_TRUE(setupCompleted());
}

// A failure whose text names a constraint but that is no duplicate key ends the run.
TEST_F(SeedFixture, OtherFailuresEndTheRunAndLeaveTheSetupOpen)
{
    // The trigger sits on the table that holds the local labels' data. RAISE gives SQLite's
    // trigger constraint code, not a duplicate-key one, while the text reads like a failed check.
    sql("CREATE TRIGGER refuse BEFORE INSERT ON ps_data_local__local_labels "
        "BEGIN SELECT RAISE(ABORT, 'CHECK constraint failed: name'); END");
    const auto failure = run(useCase()->call(kScheme, english));
    // An assertion that stops the test, since the next line dereferences the failure.
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->contains("CHECK constraint failed")) << failure->toStdString();
    EXPECT_TRUE(logged(kRun + " failed"));
    EXPECT_EQ(count("SELECT count(*) FROM labels"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM items"), 0);
    EXPECT_FALSE(setupCompleted());

    // The next trigger seeds again.
    sql("DROP TRIGGER refuse");
    // The failed run left no label behind, so the register still counts as empty and the whole
    // template goes in.
    EXPECT_FALSE(run(useCase()->call(kScheme, english)));
    EXPECT_EQ(count("SELECT count(*) FROM items"), 5);
    EXPECT_TRUE(setupCompleted());
}

// The decision must rest on SQLite's extended result code and not on the message, so several cases
// pair a misleading text with another code or with no code.
TEST(SeedLocalModeLabelsUseCase, OnlyDuplicateKeyCodesCountAsDuplicates)
{
    // Wraps an exception pointer the way a caught failure is carried, so the error still holds the
    // original exception for the check to look into.
    const auto databaseError = [](std::exception_ptr e) -> RepositoryErrorPtr {
        return std::make_shared<RepositoryDatabaseError>(CaughtError(e));
    };
    const auto sqlite = [&](int code, const char *message) {
        return databaseError(std::make_exception_ptr(replivo::SqliteException(code, message)));
    };
    // `what` is printed when a case fails, as the loop otherwise gives no hint which one it was.
    struct Case {
        const char *what;
        RepositoryErrorPtr error;
        bool duplicate;
    };
    // Primary key is 1555 and unique index 2067. Both have 19 in their low byte, as do the check,
    // not-null and foreign-key codes, so the plain constraint code could not tell them apart. The
    // I/O case carries 1555 in its text alone and must not match.
    const QList<Case> cases = {
        {"primary key", sqlite(SQLITE_CONSTRAINT_PRIMARYKEY, "UNIQUE constraint failed: t.id"), true},
        {"unique index", sqlite(SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: t.code"), true},
        {"check", sqlite(SQLITE_CONSTRAINT_CHECK, "CHECK constraint failed: name"), false},
        {"not null", sqlite(SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed: t.name"), false},
        {"foreign key", sqlite(SQLITE_CONSTRAINT_FOREIGNKEY, "FOREIGN KEY constraint failed"), false},
        {"1555 in a message only", sqlite(SQLITE_IOERR, "disk I/O error (1555)"), false},
        {"not from SQLite", databaseError(std::make_exception_ptr(std::runtime_error("UNIQUE constraint failed"))), false},
        {"no exception", std::make_shared<RepositoryDatabaseError>(CaughtError(QString("UNIQUE constraint failed"))), false},
        {"no organisation", std::make_shared<OrganizationNotFoundError>(), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SeedLocalModeLabelsUseCase::isDuplicateKeyFailure(c.error), c.duplicate) << c.what;
}

} // namespace
