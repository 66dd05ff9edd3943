/*
 * Tests what happens after a print run: the printed items are stamped with time, count and user,
 * and the run is recorded as one change entry. The stamps go through the items repository and the
 * entry through the change tracker, both over the same database and fake clock. Stamping is
 * secondary: if it fails, the run still succeeds and only a warning is logged.
 */
#include "tovrik/application/use_cases/printing/track_printing.h"

#include "tovrik/application/use_cases/use_case_fixture.h"
#include "tovrik/infrastructure/database/fake_settings_repository.h"

using namespace testsupport;
using namespace tovrik;

namespace {

// Printing stamps over the register fixture's database: one fake clock for the stamps, the items
// repository and the change tracker.
template <typename Base = UseCaseFixture>
class TrackPrintingTest : public Base {
protected:
    // The base must go first, since it creates the database, tracker, logger and clock used here.
    void SetUp() override
    {
        Base::SetUp();
        items = std::make_shared<ItemsRepositoryImpl>(this->database, this->orgId(), this->organizations, this->hierarchy,
                                                      !this->syncEnabled(), this->logger, FtsHelpers(), QStringLiteral("user-1"), this->clock);
        trackPrinting = std::make_shared<TrackPrinting>(settings, items, this->tracker, this->loggingService, this->clock);
    }
    void TearDown() override
    {
        // Released in reverse order of creation and before the base takes down the database that
        // the repository works on.
        trackPrinting.reset();
        items.reset();
        Base::TearDown();
    }

    // `printed` carries the counts and `ids` chooses which stored items go along. An id without a
    // stored item is dropped silently, so the two may differ on purpose.
    foundation::Either<RepositoryErrorPtr, foundation::Unit> track(const ChangelogTracker::PrintedItems &printed, const QStringList &ids,
                                                                   const QString &labelSize = "50x30mm")
    {
        QList<Item> printedItems;
        for (const Item &item : firstValue(this->repository->watchItems())) {
            if (ids.contains(item.id))
                printedItems.append(item);
        }
        return await(trackPrinting->call(printed, printedItems, labelSize, "labels").run());
    }

    Item stored(const QString &id)
    {
        const auto found = firstValue(this->repository->watchItem(id));
        EXPECT_TRUE(found.has_value());
        // A missing item has already failed the check above; the default item lets the test go on
        // instead of reading an empty optional.
        return found.value_or(Item{});
    }

    // Shared with the use case, so a user id set in a test after SetUp still takes effect.
    std::shared_ptr<FakeSettingsRepository> settings = std::make_shared<FakeSettingsRepository>();
    std::shared_ptr<ItemsRepositoryImpl> items;
    std::shared_ptr<TrackPrinting> trackPrinting;
};

using TrackPrintingStamps = TrackPrintingTest<>;

TEST_F(TrackPrintingStamps, PrintedItemsShareOneInstantWithTheirChangeEntry)
{
    // Differs from the "user-1" given to the repository, which shows that the stamp's user comes
    // from the settings.
    settings->currentUserId = QStringLiteral("user-7");
    // "c" is passed as an item but has no count, so it stays unstamped. The total is 3 + 1 = 4
    // labels for 2 items.
    ASSERT_TRUE(track({{"a", 3}, {"b", 1}}, {"a", "b", "c"}).isRight());
    const DateTime now = clock->now();
    const Item a = stored("a");
    const Item b = stored("b");
    EXPECT_EQ(a.lastPrintedAt, now);
    EXPECT_EQ(a.updatedAt, now);
    EXPECT_EQ(b.lastPrintedAt, now);
    EXPECT_EQ(a.lastPrintedCount, 3);
    EXPECT_EQ(b.lastPrintedCount, 1);
    EXPECT_EQ(a.lastPrintedByUserId, "user-7");
    EXPECT_EQ(stored("c").lastPrintedCount, std::nullopt);
    EXPECT_TRUE(logLines().contains("Tracking printing session: 2 items, 4 labels"));
    EXPECT_TRUE(logLines().contains("Updated printing fields for 2 items"));

    const QList<StoredEntry> entries = awaitEntries(1);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].modificationType, "printing");
    EXPECT_EQ(entries[0].newValue("totalLabels"), "4");
    EXPECT_EQ(entries[0].newValue("labelSize"), "50x30mm");
    // Reads the raw column and compares microseconds, so a time rounded on its way into the
    // database would be noticed.
    const auto created = await(database->getAll(QStringLiteral("SELECT createdAt FROM changelog")));
    EXPECT_EQ(DateTime::parseStoredText(created.at(0)["createdAt"].toString()).right().microsecondsSinceEpoch(), now.microsecondsSinceEpoch());
}

TEST_F(TrackPrintingStamps, ZeroCopiesDeletedItemsAndNoUser)
{
    // "gone" was deleted before printing: not stamped, still counted in the entry.
    ASSERT_TRUE(track({{"a", 0}, {"gone", 2}}, {"a"}).isRight());
    const Item a = stored("a");
    // Zero is a real count and is stored as such; an item never printed has no count at all.
    EXPECT_EQ(a.lastPrintedCount, 0);
    EXPECT_EQ(a.lastPrintedByUserId, QString(""));
    const QList<StoredEntry> entries = awaitEntries(1);
    EXPECT_TRUE(entries[0].newValue("printedItems")->contains("gone"));
    // 0 copies of "a" and 2 of the deleted item make 2.
    EXPECT_EQ(entries[0].newValue("totalLabels"), "2");
    EXPECT_TRUE(logLines().contains("Tracking printing session: 2 items, 2 labels"));
}

TEST_F(TrackPrintingStamps, AnEmptyPrintListStampsNothingAndStillRecordsTheRun)
{
    ASSERT_TRUE(track({}, {}).isRight());
    // The phrase occurs in the success message and in the warning alike, so its absence shows that
    // no update was even tried.
    EXPECT_FALSE(logLines().join('\n').contains("printing fields"));
    const QList<StoredEntry> entries = awaitEntries(1);
    EXPECT_EQ(entries[0].newValue("totalLabels"), "0");
}

using TrackPrintingWithoutOrganization = TrackPrintingTest<SyncedWithoutOrganization<>>;

TEST_F(TrackPrintingWithoutOrganization, AFailedBulkUpdateIsOnlyAWarning)
{
    // Built by hand and passed straight to the use case, because track() would only pick items
    // found in the repository.
    const QList<Item> printed{item("x", "X", 1, "X1")};
    const auto result = await(trackPrinting->call({{"x", 1}}, printed, "50x30mm", "labels").run());
    EXPECT_TRUE(result.isRight());
    const auto records = logger->history();
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const foundation::LogRecord &r) {
        // Only the beginning is compared, as the text after the colon depends on the cause.
        return r.level == foundation::LogLevel::warning && r.message.startsWith("Failed to update printing fields for 1 items: ");
    }));
}

} // namespace
