/*
 * Runs prepared imports against a real database and checks what they store, report and undo. A
 * text is first turned into a validated ImportState, then executed through the repository or
 * directly through an ImportExecutor, and the tables are read back. The executor writes on the
 * database's write thread within one transaction, while progress sent through the repository
 * reaches the main thread as queued events. Tests that look at those reports therefore have to run
 * the event loop first. Forced failures come from temporary triggers, and a derived fixture
 * repeats the setup with sync switched on.
 */
#include "import_fixture.h"

#include <QSemaphore>

#include <atomic>

using namespace testsupport;

namespace {

class ImportExecutionTest : public ImportFixture {
protected:
    // Makes every insert into the raw table `table` whose JSON data has `field` = `value` fail,
    // on the write connection.
    void failInsertOf(const QString &table, const QString &field, const QString &value)
    {
        // The counter keeps trigger names distinct when one test sets up several failures on the
        // same connection.
        const QString name = QStringLiteral("forced_failure_%1").arg(++m_triggers);
        // A temporary trigger exists only on the connection that created it, so it has to be made
        // under the write lock to affect the import's inserts.
        await(database->writeLock([=](replivo::SqliteConnection &c) {
            c.execute(QStringLiteral("CREATE TEMP TRIGGER %1 BEFORE INSERT ON main.%2 "
                                     "WHEN json_extract(NEW.data, '$.%3') = '%4' BEGIN SELECT RAISE(ABORT, 'forced failure'); END")
                          .arg(name, table, field, value));
        }));
    }

    // Without sync "labels" is stored in ps_data_local__local_labels, with sync in
    // ps_data__labels. The trigger needs this underlying table because SQLite allows BEFORE
    // triggers on tables but not on views.
    QString rawTable(const QString &name) const
    {
        return syncEnabled() ? QStringLiteral("ps_data__") + name : QStringLiteral("ps_data_local__local_") + name;
    }

    // Bypasses the repository, so a progress callback runs directly on the write thread. The user
    // id and name are fixed here and turn up again in the stored rows and change entries.
    ImportExecutor executor()
    {
        return ImportExecutor(database, logger, [] { return QStringLiteral("user-1"); }, [] { return std::optional<QString>("Ann"); },
                              {.labels = labels, .items = repository, .changelogs = changelogs, .itemLabels = itemsLabels}, random, clock);
    }

private:
    int m_triggers = 0;
};

// Three of the five rows are valid. "Broken" is refused for its code and the blank row has no
// name. "Saw" has no code and needs a generated one, and the repeated "red" of "Hammer" tests that
// tags are made distinct.
const QString kItems = QStringLiteral("name,code,quantity,tags,location\n"
                                      "Hammer,H-1,1,\"red,red\",Kitchen\n"
                                      "Broken,AB12,1,,\n"
                                      "Saw,,2,\"red,blue\",\n"
                                      ",,,,\n"
                                      "Drill,D-9,5,,\n");

TEST_F(ImportExecutionTest, ItemsAreWrittenWithLinksAndChangeEntriesReportingEachRow)
{
    const ImportState state = prepared(ImportType::items, kItems);
    ASSERT_EQ(state.validCount(), 3);
    ASSERT_EQ(state.errorCount(), 2);
    QList<std::pair<int, int>> reports;
    // A copy of the reports taken at the moment the result is handled, so a report delivered after
    // the result would be missing from it.
    QList<std::pair<int, int>> reportsWhenTheResultArrived;
    std::optional<foundation::Either<RepositoryErrorPtr, ImportResult>> outcome;
    importRepository
        ->executeItemsImport(state,
                             [&](int current, int total) {
                                 // The repository must hand progress over to the main thread,
                                 // although the rows are written on another one.
                                 EXPECT_EQ(QThread::currentThread(), qApp->thread());
                                 reports.append({current, total});
                             })
        .run()
        .then(QtFuture::Launch::Sync, [&](const foundation::Either<RepositoryErrorPtr, ImportResult> &r) {
            // Queued to the main thread after the transaction, as the wizard's state hears it.
            QMetaObject::invokeMethod(qApp, [&, r] {
                // Runs as a queued event, behind the progress events already waiting. The result
                // was captured by value because the reference ends with the continuation.
                reportsWhenTheResultArrived = reports;
                outcome = r;
            }, Qt::QueuedConnection);
        });
    // Progress and result both arrive through the main event loop, so blocking on the future here
    // would keep them from being delivered.
    ASSERT_TRUE(processEventsUntil([&] { return outcome.has_value(); }));
    const auto &result = *outcome;
    ASSERT_TRUE(result.isRight()) << result.left()->toString().toStdString();
    // The total is the number of valid rows, 3, not the 5 rows of the file.
    EXPECT_EQ(reportsWhenTheResultArrived, (QList<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    const ImportResult &done = result.right();
    EXPECT_EQ(done.createdCount, 3);
    EXPECT_EQ(done.skippedCount, 2);
    EXPECT_TRUE(done.createdLabels.isEmpty());
    ASSERT_EQ(done.createdItems.size(), 3);

    const auto stored = await(database->getAll(
        QStringLiteral("SELECT name, itemId, count, instancesType, locationId, lastModifiedByUserId, organizationId FROM items "
                       "WHERE name IN ('Hammer', 'Saw', 'Drill') ORDER BY name")));
    // Sorted by name, so index 0 is Drill, 1 is Hammer and 2 is Saw.
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[0]["name"], "Drill");
    EXPECT_EQ(stored[0]["itemId"], "D-9");
    EXPECT_EQ(stored[0]["instancesType"], "shared");
    EXPECT_EQ(stored[1]["instancesType"], "independent");
    // The file says "Kitchen"; what gets stored is the id of the existing label with that name.
    EXPECT_EQ(stored[1]["locationId"], "kitchen");
    EXPECT_EQ(stored[1]["lastModifiedByUserId"], "user-1");
    // The code generated during validation is the one stored, so what was shown before the import
    // stays true. Saw is the third row of the file, hence index 2.
    EXPECT_EQ(stored[2]["itemId"], *state.itemRows[2].generatedCode);
    EXPECT_EQ(stored[2]["count"], 2);

    // One link per distinct tag of an item.
    const QStringList links = column(QStringLiteral("SELECT items.name || ':' || items_labels.labelId FROM items_labels "
                                                    "JOIN items ON items.id = items_labels.itemId WHERE items.name IN ('Hammer', 'Saw') "
                                                    "ORDER BY 1"));
    EXPECT_EQ(links, (QStringList{"Hammer:red", "Saw:blue", "Saw:red"}));

    const QList<StoredEntry> history = entries();
    ASSERT_EQ(history.size(), 3);
    EXPECT_EQ(history[0].modificationType, "create");
    // The keys of a change entry have a fixed order, and a field without a value, such as typeId
    // here, still has its key.
    EXPECT_EQ(history[0].data.keys(), (QStringList{"name", "itemId", "count", "locationId", "typeId"}));
    // A creation has nothing to record as the old value.
    EXPECT_EQ(history[0].oldValue("name"), std::nullopt);
    EXPECT_EQ(history[0].newValue("locationId"), QString("kitchen"));
    EXPECT_EQ(history[0].newValue("typeId"), std::nullopt);
    const auto users = column(QStringLiteral("SELECT DISTINCT userId || '/' || userName FROM changelog"));
    EXPECT_EQ(users, QStringList{"user-1/Ann"});
    EXPECT_TRUE(logged("ImportExecutor.executeItemsImport: Created 3 items"));
}

TEST_F(ImportExecutionTest, ProgressIsReportedWhileTheTransactionIsOpen)
{
    const ImportState state = prepared(ImportType::items, "name\nA\nB\n");
    // Starts with no permits, so acquire blocks until the test releases one.
    QSemaphore proceed;
    // Atomic because the write thread sets it while the main thread polls it.
    std::atomic<int> reported{0};
    // Uses the executor directly, since through the repository the callback would run on the main
    // thread and its wait would block the test itself.
    const auto future = executor()
                            .executeItemsImport(
                                [&](int current, int) {
                                    reported = current;
                                    if (current == 1)
                                        proceed.acquire(); // the write thread waits inside the transaction
                                },
                                state)
                            .run();
    ASSERT_TRUE(processEventsUntil([&] { return reported == 1; }));
    // Row 1 has been reported but the transaction is held open, so the import cannot have
    // finished.
    EXPECT_FALSE(future.isFinished());
    EXPECT_EQ(count("items"), 4); // readers see nothing of the open transaction
    // Has to come before the await below, which would otherwise wait for a write thread that is
    // itself waiting.
    proceed.release();
    ASSERT_TRUE(await(future).isRight());
    EXPECT_EQ(reported, 2);
    // The four items present beforehand plus A and B.
    EXPECT_EQ(count("items"), 6);
}

TEST_F(ImportExecutionTest, LabelsAreCreatedParentsFirstUnderTheRightParent)
{
    // The file names Shelf before nothing else depends on it, but Garage exists as both a tag and
    // a location, and Pantry refers to a label already stored. The row for Kitchen repeats that
    // stored label and is the one skipped.
    const ImportState state = prepared(ImportType::labels, "type,name,parent_name\n"
                                                           "tag,Garage,\n"
                                                           "location,Garage,\n"
                                                           "location,Shelf,garage\n"
                                                           "location,Pantry,Kitchen\n"
                                                           "location,Kitchen,\n");
    ASSERT_EQ(state.validCount(), 4);
    QList<std::pair<int, int>> reports;
    const auto result = execute(state, [&](int current, int total) { reports.append({current, total}); });
    ASSERT_TRUE(result.isRight());
    EXPECT_EQ(result.right().createdCount, 4);
    EXPECT_EQ(result.right().skippedCount, 1);
    // Reports are queued to the main thread; the result here was awaited on the write thread.
    processEventsUntil([&] { return reports.size() == 4; });
    EXPECT_EQ(reports, (QList<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));

    // Keyed by type and name, because the name Garage alone would make the tag and the location
    // overwrite each other.
    QHash<QString, Label> created;
    for (const Label &label : result.right().createdLabels)
        created.insert(enumName(label.type) + u':' + label.name, label);
    // "garage" matches in spite of its case, and it must lead to the location, not to the tag of
    // the same name.
    EXPECT_EQ(created.value("location:Shelf").parentId, created.value("location:Garage").id);
    EXPECT_NE(created.value("location:Garage").id, created.value("tag:Garage").id);
    EXPECT_EQ(created.value("location:Pantry").parentId, QString("kitchen"));
    EXPECT_TRUE(importDefaultColors().contains(created.value("tag:Garage").iconBackgroundColor));
    EXPECT_TRUE(getImportDefaultIconCodes().contains(created.value("tag:Garage").iconCode));
    // Not the preview labels of the validation.
    EXPECT_NE(created.value("location:Garage").id, state.labelRows[2].resolvedParent->id);
    // Checks the database as well as the returned labels: the stored parent id has to be that of
    // the Garage created in this run.
    EXPECT_EQ(column(QStringLiteral("SELECT parentId FROM labels WHERE name = 'Shelf'")), QStringList{created.value("location:Garage").id});

    const QList<StoredEntry> history = entries();
    ASSERT_EQ(history.size(), 4);
    EXPECT_EQ(history[0].data.keys(), (QStringList{"name", "type", "parentId"}));
    // Adds one for each entry with a parent: Shelf and Pantry have one, the two Garage labels do
    // not.
    int withParent = 0;
    for (const StoredEntry &entry : history)
        withParent += entry.newValue("parentId").has_value();
    EXPECT_EQ(withParent, 2);
}

TEST_F(ImportExecutionTest, ParentsComeFirstWhateverTheOrderGiven)
{
    const auto row = [](int number, const char *name, std::optional<QString> parent) {
        return ImportLabelRow{.rowNumber = number, .rawType = "location", .name = name, .parentName = parent, .resolvedType = LabelType::location};
    };
    // Leaf needs Mid and Mid needs Root, so the chain is followed upwards first and comes out as
    // Root, Mid, Leaf. Other has no parent and keeps its place after them. "mid" finds "Mid"
    // without regard to case.
    const auto sorted = ImportExecutor::sortLabelsByDependency(
        {row(1, "Leaf", QString("mid")), row(2, "Other", std::nullopt), row(3, "Mid", QString("Root")), row(4, "Root", std::nullopt)});
    QStringList names;
    for (const ImportLabelRow &r : sorted)
        names.append(r.name);
    EXPECT_EQ(names, (QStringList{"Root", "Mid", "Leaf", "Other"}));
}

TEST_F(ImportExecutionTest, NoParentIdIsWrittenThatIsNeitherStoredNorCreated)
{
    // The parent row removed after validation, and a stored parent deleted since.
    ImportState state = prepared(ImportType::labels, "type,name,parent_name\n"
                                                     "location,Garage,\n"
                                                     "location,Shelf,Garage\n"
                                                     "location,Pantry,Kitchen\n"
                                                     "location,Cellar,\n");
    // Leaves out the first row, Garage, so Shelf still points to a parent that this import will
    // not create.
    state = state.copyWith({.labelRows = QList<ImportLabelRow>{state.labelRows[1], state.labelRows[2], state.labelRows[3]}});
    // Pantry passed validation while Kitchen was stored; removing it now means the executor has to
    // look again at the time of writing.
    sql(QStringLiteral("DELETE FROM labels WHERE id = 'kitchen'"));
    const auto result = execute(state);
    ASSERT_TRUE(result.isRight());
    EXPECT_EQ(result.right().createdCount, 1);
    // Shelf and Pantry are skipped without failing the import. Garage, already taken out of the
    // state, is not counted.
    EXPECT_EQ(result.right().skippedCount, 2);
    EXPECT_EQ(column(QStringLiteral("SELECT name FROM labels WHERE name IN ('Shelf', 'Pantry', 'Cellar')")), QStringList{"Cellar"});
    EXPECT_EQ(entries().size(), 1);
}

TEST_F(ImportExecutionTest, AFailureOnTheLastWriteLeavesNothingStored)
{
    const ImportState labelsState = prepared(ImportType::labels, "type,name\nlocation,First\nlocation,Second\ntag,Last\n");
    // Lets First and Second through and aborts on the third label, so there are earlier writes to
    // undo.
    failInsertOf(rawTable("labels"), "name", "Last");
    const int labelsBefore = count("labels");
    const auto labelsResult = execute(labelsState);
    ASSERT_TRUE(labelsResult.isLeft());
    EXPECT_TRUE(std::dynamic_pointer_cast<const RepositoryDatabaseError>(labelsResult.left()));
    // Equal counts show that the labels inserted before the failure were rolled back with it.
    EXPECT_EQ(count("labels"), labelsBefore);
    EXPECT_EQ(count("changelog"), 0);
    EXPECT_TRUE(logged("ImportExecutor.executeLabelsImport failed"));

    // Items: the change entries are written last.
    const ImportState itemsState = prepared(ImportType::items, kItems);
    // By the time a change entry is inserted, the items and their links have been written, so this
    // failure has to undo all of them.
    failInsertOf(rawTable("changelog"), "elementType", "item");
    const auto itemsResult = execute(itemsState);
    ASSERT_TRUE(itemsResult.isLeft());
    // These are the counts from before the import, four items and three links.
    EXPECT_EQ(count("items"), 4);
    EXPECT_EQ(count("items_labels"), 3);
    EXPECT_EQ(count("changelog"), 0);
}

TEST_F(ImportExecutionTest, AnImportWithoutValidRowsCreatesNothing)
{
    const ImportState state = prepared(ImportType::items, "name,code\nA,AB12\n");
    const auto result = execute(state);
    ASSERT_TRUE(result.isRight());
    // An import with nothing to write is a success with zero created, not an error, and its
    // refused row is counted as skipped.
    EXPECT_EQ(result.right(), (ImportResult{.createdCount = 0, .skippedCount = 1, .createdLabels = {}, .createdItems = {}}));
    EXPECT_EQ(count("items"), 4);
}

// Repeats the setup with sync on and an organization, so that writes go to the synced tables and
// are queued for upload.
class ImportExecutionSyncedTest : public ImportExecutionTest {
protected:
    bool syncEnabled() const override { return true; }
    QString orgId() const override { return QStringLiteral("org-1"); }
    void SetUp() override
    {
        // The base setup comes first because the statements below need its database.
        ImportExecutionTest::SetUp();
        organizations->stored = {orgId()};
        sql(QStringLiteral("INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, parentId, organizationId, createdAt, updatedAt) "
                           "VALUES ('red', 'tag', 0, '#ff000000', 'Red', NULL, 'org-1', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')"));
        // The label inserted above is queued for upload too. Without clearing the queue it would
        // add an entry and a transaction to the counts of the test.
        sql(QStringLiteral("DELETE FROM ps_crud"));
    }
};

TEST_F(ImportExecutionSyncedTest, AnImportIsOneUploadTransaction)
{
    const ImportState state = prepared(ImportType::items, "name,tags\nA,Red\nB,Red\nC,\n");
    ASSERT_EQ(state.validCount(), 3);
    ASSERT_TRUE(execute(state).isRight());
    const auto queued = await(database->getAll(QStringLiteral("SELECT count(DISTINCT tx_id), count(*) FROM ps_crud")));
    // A single transaction id means that the whole import is uploaded together, not row by row.
    EXPECT_EQ(queued[0].at(0).toInt(), 1);
    // Three items, two links since C has no tag, and one change entry for each item make 8.
    EXPECT_EQ(queued[0].at(1).toInt(), 3 + 2 + 3); // items, links, change entries
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT organizationId FROM items")), QStringList{"org-1"});
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT organizationId FROM changelog")), QStringList{"org-1"});
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT organizationId FROM items_labels")), QStringList{"org-1"});
}

} // namespace
