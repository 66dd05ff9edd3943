#include "tovrik/application/use_cases/import/import_state_notifier.h"
#include "tovrik/domain/errors/import_errors.h"

#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/import/import_fixture.h"

#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/infrastructure/logging/logging_providers.h"

#include <QSemaphore>

using namespace testsupport;

namespace {

// Settings held in memory: the stored user, and the sync mode and organisation a test chooses.
class FixedSettings : public LocalSettingsN {
public:
    explicit FixedSettings(LocalSettings settings) : m_settings(std::move(settings)) {}
    LocalSettings build(foundation::Ref &) override { return m_settings; }

private:
    LocalSettings m_settings;
};

// The wizard's state over the application's own providers and the fixture's database.
class ImportStateNotifierTest : public ImportFixture {
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        open(LocalSettings{}.copyWith({.currentUserId = QString("user-1"), .currentUserName = QString("Ann")}));
    }
    void TearDown() override
    {
        subscription.reset();
        container.reset();
        ImportFixture::TearDown();
    }

    void open(const LocalSettings &settings)
    {
        subscription.reset();
        container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::ProviderOverride>{
            loggerProvider.overrideWithValue(logger),
            powerSyncInstanceProvider.overrideWithValue(database),
            localSettingsNProvider.overrideWith([settings] { return std::make_unique<FixedSettings>(settings); }),
        });
        // A wizard view watching the state.
        subscription = std::make_unique<foundation::ProviderSubscription>(container->listen(importStateProvider, [](const ImportState &) {}));
    }

    ImportStateNotifier &notifier() { return container->notifier(importStateProvider); }
    ImportState state() { return container->read(importStateProvider); }

    RepositoryErrorPtr parseFile(const QString &text, const QString &name = QStringLiteral("file.csv"))
    {
        return await(notifier().parseFile(text.toUtf8(), name));
    }
    // What the file step does: read, then validate when the reading succeeded.
    void load(ImportType type, const QString &text)
    {
        notifier().setImportType(type);
        ASSERT_EQ(parseFile(text), nullptr);
        ASSERT_EQ(await(notifier().validateReferences()), nullptr);
    }

    std::unique_ptr<foundation::ProviderContainer> container;
    std::unique_ptr<foundation::ProviderSubscription> subscription;
};

TEST_F(ImportStateNotifierTest, AFreshWizardIsOnLabelsAtTheFirstStep)
{
    const ImportState fresh = state();
    EXPECT_EQ(fresh, ImportState::initial());
    EXPECT_EQ(fresh.importType, ImportType::labels);
    EXPECT_EQ(fresh.currentStep, ImportStep::selectFile);
    EXPECT_FALSE(fresh.canContinue());
}

TEST_F(ImportStateNotifierTest, ReadingSwitchingAndFailedReadings)
{
    ASSERT_EQ(parseFile("type,name\ntag,Fragile\n", "labels.csv"), nullptr);
    EXPECT_EQ(state().fileName, QString("labels.csv"));
    EXPECT_TRUE(state().canContinue());

    // A failed reading keeps the earlier rows and blocks the step.
    const RepositoryErrorPtr failure = parseFile("name\nFragile\n", "other.csv");
    ASSERT_TRUE(std::dynamic_pointer_cast<const ImportMissingColumnsError>(failure));
    EXPECT_EQ(state().formatError, failure);
    EXPECT_EQ(state().labelRows.size(), 1);
    EXPECT_FALSE(state().canContinue());
    // A good reading clears it.
    ASSERT_EQ(parseFile("type,name\ntag,A\ntag,B\n"), nullptr);
    EXPECT_EQ(state().formatError, nullptr);
    EXPECT_EQ(state().rowCount, 2);

    // Another type starts over: no file, no rows.
    notifier().goToStep(ImportStep::preview);
    notifier().setImportType(ImportType::items);
    EXPECT_EQ(state(), ImportState::initial(ImportType::items));

    // A file refused before it was read counts as a failed reading.
    notifier().setFormatError(std::make_shared<ImportFileTooLargeError>());
    EXPECT_FALSE(state().canContinue());
}

TEST_F(ImportStateNotifierTest, RemovingRows)
{
    load(ImportType::items, "name,code\nA,\nB,AB12\n");
    notifier().goToStep(ImportStep::preview);
    EXPECT_TRUE(state().canContinue());
    const ImportState before = state();
    await(notifier().removeRow(7));
    EXPECT_EQ(state(), before);
    await(notifier().removeRow(1));
    EXPECT_EQ(state().itemRows.size(), 1);
    EXPECT_EQ(state().errorCount(), 1);
    EXPECT_FALSE(state().canContinue());

    // Labels are judged again: a row whose parent was removed no longer has one.
    load(ImportType::labels, "type,name,parent_name\nlocation,Garage,\nlocation,Shelf,Garage\n");
    EXPECT_EQ(state().validCount(), 2);
    EXPECT_EQ(await(notifier().removeRow(1)), nullptr);
    ASSERT_EQ(state().labelRows.size(), 1);
    EXPECT_EQ(state().labelRows[0].status, ImportRowStatus::error);
    ASSERT_EQ(state().labelRows[0].errors.size(), 1);
    EXPECT_TRUE(state().labelRows[0].errors[0].is<ImportParentNotFoundError>());
}

TEST_F(ImportStateNotifierTest, AFinishedImportCannotRunTwice)
{
    load(ImportType::items, "name,tags\nA,red\nB,\nC,\n");
    notifier().goToStep(ImportStep::confirm);
    // A second press while the first runs gets the same import (the write connection is held
    // meanwhile, so the import waits for it).
    QSemaphore held;
    const QFuture<void> holder = database->writeLock([&held](replivo::SqliteConnection &) { held.acquire(); });
    auto first = notifier().executeImport({});
    auto second = notifier().executeImport({});
    EXPECT_TRUE(notifier().isImporting());
    held.release();
    await(holder);
    const auto result = await(first);
    ASSERT_TRUE(result.isRight());
    EXPECT_EQ(await(second), result);
    EXPECT_EQ(result.right().createdCount, 3);
    EXPECT_EQ(count("items"), 7);
    EXPECT_EQ(column("SELECT lastModifiedByUserId FROM items WHERE name = 'A'"), QStringList{"user-1"});
    EXPECT_EQ(column("SELECT DISTINCT userName FROM changelog"), QStringList{"Ann"});

    // Nothing is left to import: the success page stays, Back finds no rows.
    const ImportState after = state();
    EXPECT_EQ(after, ImportState::initial(ImportType::items).copyWith({.currentStep = ImportStep::confirm}));
    EXPECT_FALSE(after.canContinue());
    const auto again = await(notifier().executeImport({}));
    ASSERT_TRUE(again.isRight());
    EXPECT_EQ(again.right().createdCount, 0);
    EXPECT_EQ(count("items"), 7);
}

TEST_F(ImportStateNotifierTest, TheProgressAdvancesWhile2000RowsAreWritten)
{
    QString text = QStringLiteral("name\n");
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("Item %1\n").arg(i);
    load(ImportType::items, text);
    ASSERT_EQ(state().validCount(), 2000);
    QList<int> reports;
    bool importingAtFirstReport = false;
    const auto result = await(notifier().executeImport([&](int current, int total) {
        EXPECT_EQ(total, 2000);
        if (reports.isEmpty())
            importingAtFirstReport = notifier().isImporting();
        reports.append(current);
    }));
    ASSERT_TRUE(result.isRight());
    // Every report arrived on the main thread, in order, before the import's result did.
    EXPECT_TRUE(importingAtFirstReport);
    ASSERT_EQ(reports.size(), 2000);
    for (int i = 0; i < reports.size(); ++i)
        ASSERT_EQ(reports[i], i + 1);
}

TEST_F(ImportStateNotifierTest, AFailedValidationIsKeptAsTheFormatError)
{
    // Synced mode with an organisation that is not stored: the reading works, the validation fails.
    open(LocalSettings{}.copyWith({.currentOrganizationId = QString("org-x"), .isSyncEnabled = true}));
    notifier().setImportType(ImportType::items);
    ASSERT_EQ(parseFile("name\nA\n"), nullptr);
    const RepositoryErrorPtr failure = await(notifier().validateReferences());
    ASSERT_TRUE(std::dynamic_pointer_cast<const OrganizationNotFoundError>(failure));
    EXPECT_EQ(state().formatError, failure);
    EXPECT_FALSE(state().canContinue());
    EXPECT_EQ(state().itemRows[0].status, ImportRowStatus::pending);
    const auto english = AppLocale(AppLocale::en).buildSync();
    EXPECT_EQ(english->bulkInsert().importFailed(failure->errorMessage(*english).title()),
              QStringLiteral("Import failed: ") + english->error().repositoryOrgNotFound().title());
}

} // namespace
