/*
 * Runs the changelog tracker over a repository on a local register's change table and checks which
 * entries come out: when a change folds into an earlier entry, when it opens one of its own, and
 * how printed counts and deletions are stored. A test tracks changes, moves the fake clock between
 * them and reads the table back, newest first. Tracker and repository share that clock, so
 * timestamps and the merge window are exact to the second. The user comes from callbacks over two
 * fixture fields, so assigning a field switches the user for the next tracked change.
 */
#include "tovrik/application/services/changelog_tracker.h"
#include "tovrik/application/services/changelog_x.h"
#include "tovrik/infrastructure/logging/logging_service_impl.h"
#include "tovrik/infrastructure/repositories/changelog_repository_impl.h"
#include "tovrik/infrastructure/repositories/register_fixture.h"

#include "foundation/fake_clock.h"

using namespace tovrik;
using namespace testsupport;

namespace {

constexpr auto item = ChangelogElementType::item;

// A tracker over the change table of a local register, with a fake clock and a settable user.
class ChangelogTrackerTest : public RegisterFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the repository below is built from its database,
        // organisations and logger.
        RegisterFixture::SetUp();
        // syncEnabled() is virtual, so a derived fixture that overrides it runs this same set-up
        // with the opposite flag.
        changelog = std::make_shared<ChangelogRepositoryImpl>(appDatabase, orgId(), organizations, !syncEnabled(), logger, clock);
        // Both lambdas read the fixture's fields when they are called and hold `this`, so the
        // tracker must not outlive the fixture.
        tracker = std::make_shared<ChangelogTracker>(
            changelog, std::make_shared<LoggingServiceImpl>(logger), [this] { return userId; }, [this] { return userName; }, clock);
    }

    void TearDown() override
    {
        // Released in reverse order of creation and before the base class, whose database the
        // repository was built on.
        tracker.reset();
        changelog.reset();
        RegisterFixture::TearDown();
    }

    // Every entry, newest first.
    QList<Changelog> entries() { return firstValue(changelog->watchRecentChangelog(100)); }

    // Tracks a change of the name alone. No item row is involved: the old value is whatever the
    // test passes, so a chain of renames has to hand each new name on as the next old one.
    void rename(const QString &from, const QString &to, const QString &id = "a")
    {
        testsupport::await(tracker->trackUpdate({{"name", ChangeValue{from, to}}}, id, item));
    }

    // The label size follows from the mode, so two runs of one mode also agree in size.
    void print(const ChangelogTracker::PrintedItems &counts, const QString &mode = "labels")
    {
        testsupport::await(tracker->trackPrinting(counts, mode == "labels" ? "medium" : "table (Location)", mode));
    }

    // Has to stay above the clock, whose initialiser reads it.
    const DateTime start = DateTime::fromLocalParts(2026, 5, 4, 10);
    std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>(start);
    QString userId = "ann";
    std::optional<QString> userName = QString("Ann");
    std::shared_ptr<ChangelogRepositoryImpl> changelog;
    std::shared_ptr<ChangelogTracker> tracker;
};

// A merge keeps the old value and creation time of the first change and takes the new value and
// update time of the last. A to B at 0 s and B to C at 100 s leave one entry, A to C, created at 0
// s and updated at 100 s.
TEST_F(ChangelogTrackerTest, QuickRenamesMergeIntoOneEntry)
{
    rename("A", "B");
    clock->advanceSeconds(100);
    rename("B", "C");
    const auto list = entries();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].data.value("name"), (ChangeValue{"A", "C"}));
    EXPECT_EQ(list[0].createdAt, start);
    EXPECT_EQ(list[0].updatedAt, start.addSeconds(100));
    EXPECT_EQ(list[0].modificationType, ChangelogModificationType::update);
    EXPECT_EQ(list[0].userId, QString("ann"));
    EXPECT_TRUE(logged(QStringLiteral("Merged changelog %1").arg(list[0].id)));
}

// The changes are 30 s apart, well within the time in which renames merge, so it is the return to
// the old value that keeps them apart. Merged, they would read A to A and hide that anything had
// happened.
TEST_F(ChangelogTrackerTest, AReversionIsAnEntryOfItsOwn)
{
    rename("A", "B");
    clock->advanceSeconds(30);
    rename("B", "A");
    const auto list = entries();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].data.value("name"), (ChangeValue{"B", "A"}));
    EXPECT_EQ(list[1].data.value("name"), (ChangeValue{"A", "B"}));

    // Clearing a description the recent entry set from nothing is a reversion as well.
    testsupport::await(tracker->trackUpdate({{"description", ChangeValue{std::nullopt, "X"}}}, "b", item));
    testsupport::await(tracker->trackUpdate({{"description", ChangeValue{"X", std::nullopt}}}, "b", item));
    // Two entries for item a and two for item b; the clock did not move between the last two.
    EXPECT_EQ(entries().size(), 4);
}

// The window is 300 s. The third rename comes only 10 s after the merge, so it would merge too if
// a merge restarted the window; at 301 s after creation it opens a new entry instead.
TEST_F(ChangelogTrackerTest, TheWindowCountsFromTheEntrysCreation)
{
    rename("A", "B");
    clock->advanceSeconds(291);
    rename("B", "C"); // merged 9 s before the window closes
    clock->advanceSeconds(10);
    rename("C", "D"); // 301 s after the entry was created
    const auto list = entries();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[1].data.value("name"), (ChangeValue{"A", "C"}));
    EXPECT_EQ(list[0].data.value("name"), (ChangeValue{"C", "D"}));
    EXPECT_EQ(list[0].createdAt, start.addSeconds(301));
}

// Time and values would allow a merge here (20 s apart, B follows on from B), so only the user
// differs. Ann's entry must stay as it was.
TEST_F(ChangelogTrackerTest, AnotherUsersChangeOpensANewEntry)
{
    rename("A", "B");
    clock->advanceSeconds(20);
    userId = "bob";
    userName = QString("Bob");
    rename("B", "C");
    const auto list = entries();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].userId, QString("bob"));
    EXPECT_EQ(list[0].userName, QString("Bob"));
    EXPECT_EQ(list[0].data.value("name"), (ChangeValue{"B", "C"}));
    EXPECT_EQ(list[1].userId, QString("ann"));
    EXPECT_EQ(list[1].data.value("name"), (ChangeValue{"A", "B"}));
}

// An edit folds into the latest entry of its item without changing that entry's type, while a
// verification is written as a new entry even when it repeats the one before it.
TEST_F(ChangelogTrackerTest, EditsMergeIntoCreationAndVerificationEntriesButVerificationsNeverMerge)
{
    testsupport::await(tracker->trackCreation({{"name", ChangeValue{std::nullopt, "Milk"}}, {"count", ChangeValue{std::nullopt, "1"}}}, "a", item));
    clock->advanceSeconds(60);
    testsupport::await(tracker->trackUpdate({{"count", ChangeValue{"1", "2"}}, {"itemId", ChangeValue{"M1", "M2"}}}, "a", item));
    auto list = entries();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].modificationType, ChangelogModificationType::create);
    EXPECT_TRUE(ChangelogX::isCreation(list[0]));
    // Keys keep their order: those of the creation first, then the one the edit brought. The count
    // went from nothing to 1 and from 1 to 2, which merges to nothing to 2.
    EXPECT_EQ(list[0].data.keys(), (QStringList{"name", "count", "itemId"}));
    EXPECT_EQ(list[0].data.value("count"), (ChangeValue{std::nullopt, "2"}));

    const ChangeData checkin{{"lastCheckinDatetime", ChangeValue{std::nullopt, "2026-05-04T10:01:00.000"}}};
    testsupport::await(tracker->trackUpdate(checkin, "b", item, ChangelogModificationType::verification));
    testsupport::await(tracker->trackUpdate(checkin, "b", item, ChangelogModificationType::verification));
    clock->advanceSeconds(30);
    testsupport::await(tracker->trackUpdate({{"count", ChangeValue{"5", "4"}}}, "b", item));
    list = entries();
    // One entry for item a and two verifications for item b. The count edit went into the newer
    // verification only; the older one still has its single key.
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].modificationType, ChangelogModificationType::verification);
    EXPECT_EQ(list[0].data.keys(), (QStringList{"lastCheckinDatetime", "count"}));
    EXPECT_EQ(list[1].data.keys(), (QStringList{"lastCheckinDatetime"}));
}

// One call carries both cases: item a has an entry 5 s old and merges into it, giving A to C,
// while item b has none and gets a new one. The batch message therefore counts 1, not 2.
TEST_F(ChangelogTrackerTest, OneBulkUpdateLooksUpOnceAndWritesNewEntriesBeforeMerges)
{
    rename("A", "B", "a");
    clock->advanceSeconds(5);
    testsupport::await(tracker->trackBulkUpdate(item, {{{{"name", ChangeValue{"B", "C"}}}, "a"},
                                                       {{{"name", ChangeValue{"X", "Y"}}}, "b"}}));
    const auto list = entries();
    ASSERT_EQ(list.size(), 2);
    // The entry for b was created 5 s after the one for a, whose creation time a merge leaves
    // alone, so b is listed first.
    EXPECT_EQ(list[0].elementId, QString("b"));
    EXPECT_EQ(list[1].data.value("name"), (ChangeValue{"A", "C"}));
    EXPECT_TRUE(logged("Tracking bulk update for 2 item elements"));
    EXPECT_TRUE(logged("Created 1 changelog entries in batch"));
}

// Runs add up per item: P1 stays 2, P2 becomes 1 + 3 = 4 and P3 is new with 1, a total of 7.
TEST_F(ChangelogTrackerTest, PrintingRunsOfOneModeAddUp)
{
    print({{"P1", 2}, {"P2", 1}});
    clock->advanceSeconds(120);
    print({{"P2", 3}, {"P3", 1}});
    auto list = entries();
    ASSERT_EQ(list.size(), 1);
    // Refers into `list`, so it can be used only until `list` is assigned again further down.
    const Changelog &run = list[0];
    EXPECT_EQ(run.modificationType, ChangelogModificationType::printing);
    EXPECT_EQ(run.elementId, QString());
    EXPECT_EQ(run.data.keys(), (QStringList{"printedItems", "labelSize", "totalLabels", "printMode"}));
    EXPECT_EQ(run.data.value("printedItems").newValue, QString(R"({"P1":2,"P2":4,"P3":1})"));
    EXPECT_EQ(run.data.value("totalLabels").newValue, QString("7"));
    EXPECT_EQ(ChangelogX::primaryCategory(run), ChangelogChangeCategory::printing);
    EXPECT_TRUE(logged(QStringLiteral("Merged printing changelog %1: 7 total labels").arg(run.id)));

    // A table run in between: the next labels run compares with the table run only.
    print({{"P1", 1}}, "table");
    print({{"P1", 1}});
    list = entries();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].data.value("printedItems").newValue, QString(R"({"P1":1})"));

    // Another user's run is not added to this one's.
    userId = "bob";
    // Mode and time match the latest run, so the user id alone makes this the fourth entry.
    print({{"P9", 1}});
    EXPECT_EQ(entries().size(), 4);
}

// Counting starts afresh from the second run when the stored counts can't be parsed, but the entry
// itself is kept and updated.
TEST_F(ChangelogTrackerTest, UnreadableStoredPrintCountsAreReplaced)
{
    print({{"P1", 2}});
    const Changelog stored = entries().first();
    // Only the counts are spoilt. The stored total still says 2, and the final total of 3 shows
    // that it is worked out from the counts and not added to.
    ChangeData data = stored.data;
    data.insert("printedItems", ChangeValue{std::nullopt, "not json"});
    // Asserted, since with the entry left intact the rest of the test would check an ordinary
    // merge.
    ASSERT_TRUE(testsupport::await(changelog->updateChangelogEntry(stored.copyWith({.data = data})).run()).isRight());
    print({{"P2", 3}});
    const auto list = entries();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].data.value("printedItems").newValue, QString(R"({"P2":3})"));
    EXPECT_EQ(list[0].data.value("totalLabels").newValue, QString("3"));
    bool warned = false;
    for (const auto &record : logger->history())
        warned = warned || record.message.startsWith("Failed to decode existing printedItems: ");
    EXPECT_TRUE(warned);
}

// Each value becomes text on the old side with nothing on the new side: 3 becomes "3" and the list
// "[T1, T2]". A field without a value keeps its key, with both sides empty.
TEST_F(ChangelogTrackerTest, DeletionsKeepTheLastValuesAsOldTexts)
{
    testsupport::await(tracker->trackDeletion({{"name", QString("Milk")}, {"count", 3}, {"description", std::nullopt},
                                               {"labelIds", QStringList{"T1", "T2"}}},
                                              "a", item));
    const auto list = entries();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].modificationType, ChangelogModificationType::delete_);
    EXPECT_EQ(list[0].data.keys(), (QStringList{"name", "count", "description", "labelIds"}));
    EXPECT_EQ(list[0].data.value("count"), (ChangeValue{"3", std::nullopt}));
    EXPECT_EQ(list[0].data.value("description"), (ChangeValue{}));
    EXPECT_EQ(list[0].data.value("labelIds"), (ChangeValue{"[T1, T2]", std::nullopt}));
    EXPECT_EQ(ChangelogX::primaryCategory(list[0]), ChangelogChangeCategory::deletion);
}

TEST_F(ChangelogTrackerTest, EmptyRecordListsDoNothing)
{
    // Comparing the length of the log catches any new line, whatever its text.
    const qsizetype before = logger->history().size();
    testsupport::await(tracker->trackBulkCreation({}, item));
    testsupport::await(tracker->trackBulkUpdate(item, {}));
    testsupport::await(tracker->trackBulkDeletion({}, item));
    EXPECT_EQ(logger->history().size(), before);
    EXPECT_TRUE(entries().isEmpty());
}

class SyncedTrackerWithoutOrganization : public ChangelogTrackerTest {
protected:
    bool syncEnabled() const override { return true; }
};

// Tracking still completes normally when the write fails, so the log is the only sign of it.
// Neither message contains the other, so one can't be taken for the other.
TEST_F(SyncedTrackerWithoutOrganization, FailuresAreOnlyLogged)
{
    print({{"P1", 1}});
    EXPECT_TRUE(logged("Failed to batch create 1 creation changelog entries"));
    rename("A", "B");
    EXPECT_TRUE(logged("Failed to batch create 1 changelog entries"));
}

} // namespace
