/*
 * Drives a verification round through the provider container and a real local database, checking
 * the state, the persisted copy, the feedback and the changelog after scans, deletions and a
 * restart. The fixture stores four items and keeps the round's state provider listened to; a test
 * then starts a round and feeds it codes through processScan. A round works on item codes, while
 * check-ins land on item rows, so tests compare state by code and query the database by row id.
 * State reaches the settings with a delay after a scan, which is why the stored copy is waited
 * for.
 */
#include "scanning_register.h"

#include "replivo/database/power_sync_database.h"
#include "tovrik/application/services/verification_resolved_items.h"
#include "tovrik/application/services/verification_state_notifier.h"

#include <gtest/gtest.h>

using namespace tovrik;
using scanning::clip;

namespace {

// Sorting makes the comparison independent of the order in which codes were scanned.
QStringList sorted(const OrderedSet<QString> &set)
{
    QStringList values = set.values();
    values.sort();
    return values;
}

// Keeps the list's order and its duplicates, so two items sharing a code show up as two entries.
QStringList codesOf(const QList<ItemWithLabels> &items)
{
    QStringList codes;
    for (const auto &entry : items)
        codes << entry.item.itemId;
    return codes;
}

// Items A-1, B-1 and C-1 (newest updated first: C, B, A) to verify; D-1 outside the round.
class VerificationRoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        r.addItem("a", "A-1", "2026-01-01T00:00:00.000Z");
        r.addItem("b", "B-1", "2026-01-02T00:00:00.000Z");
        r.addItem("c", "C-1", "2026-01-03T00:00:00.000Z");
        r.addItem("d", "D-1", "2026-01-04T00:00:00.000Z");
        // Listening starts after the items are stored and before a test starts its round.
        watch();
    }
    // Watched, as the verify page watches it.
    void watch() { watching = r.container->listen(verificationStateProvider, [](const VerificationState &) {}); }
    VerificationStateNotifier &round() { return r.container->notifier(verificationStateProvider); }
    VerificationState state() { return r.container->read(verificationStateProvider); }
    // The copy persisted in the settings, as opposed to state(), which reads the live provider.
    std::optional<VerificationState> stored() { return r.reg.settings.current().verificationState; }
    void scan(const QString &code) { testsupport::await(round().processScan(code)); }
    // Reads one column of one item row. A missing row and a NULL value both give nullopt, so a
    // test that must tell them apart needs another query. The column name is pasted into the SQL
    // because an identifier cannot be bound; the id is bound.
    std::optional<QString> column(const QString &id, const QString &name)
    {
        const auto rows = testsupport::await(r.reg.database->getAll(QStringLiteral("SELECT %1 AS v FROM items WHERE id = ?").arg(name), {id}));
        return rows.isEmpty() || rows.first()["v"].isNull() ? std::nullopt : std::optional<QString>(rows.first()["v"].toString());
    }
    // Counts the verification changelog rows of one item, looked up by row id and not by code.
    int verificationEntries(const QString &id)
    {
        return testsupport::await(r.reg.database->getAll(
                                      QStringLiteral("SELECT id FROM changelog WHERE elementId = ? AND modificationType = 'verification'"), {id}))
            .size();
    }
    // The value of a computed provider once it has loaded (observed meanwhile).
    template <typename T>
    T settled(const foundation::ProviderOf<foundation::AsyncValue<T>> &of)
    {
        // The local subscription keeps the provider observed until the value has been read; it
        // ends when the function returns.
        auto subscription = r.container->listen(of, [](const foundation::AsyncValue<T> &) {});
        EXPECT_TRUE(r.waitFor([&] { return !r.container->read(of).isLoading(); }));
        return r.container->read(of).requireValue();
    }
    // Drops the feedback produced so far, so that later checks see only what follows. Settling
    // comes first, otherwise feedback still under way would arrive after the lists were emptied.
    void forget()
    {
        r.settle();
        r.clock->advanceSeconds(1); // past the sounds' shared window
        r.takeClips();
        r.takeVibrations();
        r.takeLog({});
    }

    scanning::ScanningRegister r;
    // Declared after r, so it is destroyed first and the subscription ends while the container
    // still exists.
    foundation::ProviderSubscription watching;
};

// Runs one round from start to completion in a single table; the order of the rows matters because
// each builds on the state left by the one before.
TEST_F(VerificationRoundTest, EachScanOutcomeChangesTheStateAndGivesItsFeedback)
{
    testsupport::await(round().initializeWithManualSelection({"a", "b", "c"}));
    EXPECT_EQ(state().allItemIdsToVerify, (QStringList{"C-1", "B-1", "A-1"}));
    EXPECT_EQ(state().startDatetime, r.clock->now());
    // A manual selection leaves no filter in the state, unlike a round started with
    // initializeWithFilter.
    EXPECT_FALSE(state().itemsFilter.has_value());
    forget();

    const QString confirm = clip(AudioClip::confirmation);
    struct Row {
        const char *outcome;
        QString code;
        // These three lists are the whole sets expected after the scan, whereas clips, vibrations
        // and log hold only what that one scan adds.
        QStringList verified, unrecognized, unspecified;
        QStringList clips;
        QList<int> vibrations;
        QStringList log;
    };
    // D-1 is scanned twice: the set still holds it once, but the denial clip, the vibration and
    // the log line come again. A repeated A-1 gives a different clip and a shorter vibration and
    // logs nothing. C-1 is the last open code, so its confirmation is followed by the
    // congratulation clip with no second vibration.
    const QList<Row> rows{
        {"unrecognised", "NOPE", {}, {"NOPE"}, {}, {clip(AudioClip::accessDenied)}, {300}, {"Verification scan unrecognized: NOPE"}},
        {"unspecified", "D-1", {}, {"NOPE"}, {"D-1"}, {clip(AudioClip::denial)}, {300}, {"Verification scan unspecified item: D-1"}},
        {"unspecified again", "D-1", {}, {"NOPE"}, {"D-1"}, {clip(AudioClip::denial)}, {300}, {"Verification scan unspecified item: D-1"}},
        {"verified", "A-1", {"A-1"}, {"NOPE"}, {"D-1"}, {confirm}, {120}, {"Verification scan completed for A-1"}},
        {"already verified", "A-1", {"A-1"}, {"NOPE"}, {"D-1"}, {clip(AudioClip::confirmationUpward)}, {50}, {}},
        {"empty text", "", {"A-1"}, {"NOPE"}, {"D-1"}, {}, {}, {}},
        {"verified", "B-1", {"A-1", "B-1"}, {"NOPE"}, {"D-1"}, {confirm}, {120}, {"Verification scan completed for B-1"}},
        {"verified and complete", "C-1", {"A-1", "B-1", "C-1"}, {"NOPE"}, {"D-1"}, {confirm, clip(AudioClip::congrats)}, {120},
         {"Verification scan completed for C-1"}},
        {"already verified when complete", "C-1", {"A-1", "B-1", "C-1"}, {"NOPE"}, {"D-1"}, {clip(AudioClip::confirmationUpward)}, {50}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.outcome);
        scan(row.code);
        r.settle(50);
        EXPECT_EQ(sorted(state().verifiedItemIds), row.verified);
        EXPECT_EQ(sorted(state().unrecognizedItemIds), row.unrecognized);
        EXPECT_EQ(sorted(state().unspecifiedItemIds), row.unspecified);
        EXPECT_EQ(r.takeClips(), row.clips);
        EXPECT_EQ(r.takeVibrations(), row.vibrations);
        EXPECT_EQ(r.takeLog("Verification scan"), row.log);
        // Moves past the window the sounds share, so the next row's clip is not held back by this
        // one.
        r.clock->advanceSeconds(1);
    }
    EXPECT_TRUE(state().isComplete());
    // Persisting lags behind the live state, so the test polls until both are equal.
    ASSERT_TRUE(r.waitFor([&] { return stored() == state(); }));

    // The check-in went through UpdateItem as a verification, each item once.
    for (const QString id : {"a", "b", "c"}) {
        EXPECT_TRUE(column(id, "lastCheckinDatetime").has_value()) << id.toStdString();
        // A-1 and C-1 were scanned twice, yet a repeat adds no second entry.
        EXPECT_EQ(verificationEntries(id), 1) << id.toStdString();
    }
    EXPECT_FALSE(column("d", "lastCheckinDatetime").has_value());
}

TEST_F(VerificationRoundTest, AFailedUpdateLeavesNoTrace)
{
    testsupport::await(round().initializeWithManualSelection({"a", "b"}));
    forget();
    // The items' stored rows refuse to change for A-1.
    const auto views = testsupport::await(r.reg.database->getAll(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'items'")));
    ASSERT_FALSE(views.isEmpty());
    // The name items belongs to a view, and a trigger for the refusal has to sit on the table
    // beneath it. The text after the last "FROM " in the view's SQL is that table's name, once
    // quotes and blanks are stripped.
    const QString raw = views.first()["sql"].toString().section(QStringLiteral("FROM "), -1).remove('"').trimmed();
    // RAISE(ABORT) makes the UPDATE statement fail. The WHEN clause limits this to A-1, whose code
    // is read from the JSON in the data column.
    r.reg.sql(QStringLiteral("CREATE TRIGGER refuse_a BEFORE UPDATE ON \"%1\" WHEN json_extract(OLD.data, '$.itemId') = 'A-1' "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                  .arg(raw));
    const VerificationState before = state();
    scan("A-1");
    r.settle();
    // The code must not count as verified when its check-in could not be written, so the state
    // equals the snapshot and no success feedback is given.
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(r.takeClips().isEmpty());
    EXPECT_TRUE(r.takeVibrations().isEmpty());
    EXPECT_TRUE(r.takeLog("Verification scan").isEmpty());
    EXPECT_EQ(verificationEntries("a"), 0);
}

TEST_F(VerificationRoundTest, DeletedAndRecreatedItemsAndSharedCodes)
{
    // Two items carrying one code count as two entries; one scan verifies both, and only the
    // newer one is checked in.
    r.addItem("b2", "B-1", "2026-01-05T00:00:00.000Z");
    testsupport::await(round().initializeWithManualSelection({"a", "b", "b2"}));
    // The codes are listed newest first and are not merged: b2, b, a gives B-1, B-1, A-1.
    EXPECT_EQ(state().allItemIdsToVerify, (QStringList{"B-1", "B-1", "A-1"}));
    EXPECT_EQ(state().unverifiedItemIds().size(), 3);
    scan("B-1");
    // Matching by code closes both B-1 entries at once, taking the open entries from three to one.
    EXPECT_EQ(state().unverifiedItemIds(), QStringList{"A-1"});
    EXPECT_TRUE(column("b2", "lastCheckinDatetime").has_value());
    EXPECT_FALSE(column("b", "lastCheckinDatetime").has_value());

    const auto view = settled(verificationResolvedItemsProvider);
    EXPECT_EQ(codesOf(view.verified), (QStringList{"B-1", "B-1"}));
    EXPECT_EQ(codesOf(view.unverified), QStringList{"A-1"});

    // A-1's item is deleted and A-1 scanned before that is noticed: it is unrecognised, and then
    // not reported as deleted.
    r.deleteItem("a");
    scan("A-1");
    EXPECT_EQ(sorted(state().unrecognizedItemIds), QStringList{"A-1"});
    // A-1 still belongs to the round and has no item, but being among the unrecognised codes keeps
    // it out of the deleted ones.
    EXPECT_TRUE(settled(verificationDeletedItemsProvider).isEmpty());
    // Created again, it is verified and leaves the unrecognised codes.
    r.addItem("a2", "A-1");
    r.clock->advanceSeconds(1);
    scan("A-1");
    EXPECT_TRUE(state().unrecognizedItemIds.isEmpty());
    // The entry made for row a is closed by row a2, since the round remembers the code and not the
    // row id.
    EXPECT_TRUE(state().isComplete());
}

TEST_F(VerificationRoundTest, AGoneItemIsReportedAndItsRemovalCompletesTheRound)
{
    testsupport::await(round().initializeWithManualSelection({"a", "b"}));
    scan("B-1");
    scan("D-1");
    // Held to the end of the test, so the provider stays observed while the deletion and the later
    // removal pass through it.
    auto deleted = r.container->listen(verificationDeletedItemsProvider, [](const auto &) {});
    r.deleteItem("a");
    // Waits for the exact set, not just for a loaded value, because the provider can still hold
    // its result from before the deletion.
    ASSERT_TRUE(r.waitFor([&] {
        const auto value = r.container->read(verificationDeletedItemsProvider);
        return value.hasValue() && !value.isLoading() && value.requireValue() == OrderedSet<QString>{"A-1"};
    }));
    const auto view = settled(verificationResolvedItemsProvider);
    EXPECT_EQ(codesOf(view.unspecified), QStringList{"D-1"});

    // Takes A-1 out of the codes to verify. B-1 is already verified, so nothing is open and the
    // round is complete; wasItemsDeleted records that it got there by a removal.
    testsupport::await(round().handleDeletedItem("A-1"));
    EXPECT_EQ(state().allItemIdsToVerify, QStringList{"B-1"});
    EXPECT_TRUE(state().isComplete());
    EXPECT_TRUE(state().wasItemsDeleted);
    // The reported set empties because A-1 is no longer part of the round.
    EXPECT_TRUE(r.waitFor([&] { return r.container->read(verificationDeletedItemsProvider).valueOrNull() == OrderedSet<QString>{}; }));
}

TEST_F(VerificationRoundTest, StartsByFilterOrSelectionAndSurvivesARestartUntilCleared)
{
    // An empty manual selection selects no item: no round runs.
    testsupport::await(round().initializeWithManualSelection({}));
    EXPECT_FALSE(state().hasActiveSession());

    const ItemsFilter filter{.ids = QStringList{"a", "b", "c"}};
    testsupport::await(round().initializeWithFilter(filter));
    EXPECT_EQ(state().allItemIdsToVerify, (QStringList{"C-1", "B-1", "A-1"}));
    // The filter itself is kept in the state next to the codes it selected.
    EXPECT_EQ(state().itemsFilter, filter);
    scan("C-1");
    scan("NOPE");
    // The restart must not come before the scans are persisted, or the restored state would lack
    // them.
    ASSERT_TRUE(r.waitFor([&] { return stored() == state(); }));

    const VerificationState before = state();
    // The old subscription is let go before the restart and a new one is taken afterwards, so the
    // state compared next is the restored one.
    watching = {};
    r.restart();
    watch();
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(state().hasActiveSession());

    testsupport::await(round().clear());
    EXPECT_EQ(state(), VerificationState{});
    // Clearing persists a default state; the stored value is present and empty, not absent.
    EXPECT_EQ(stored(), VerificationState{});
}

} // namespace
