/*
 * Checks the tally of scanned codes and its resolution into found items and unrecognised codes. A
 * counted scan changes the tally, which is then saved with the settings; the resolution looks the
 * codes up among the items, marks found ones as existing, drops those whose item was deleted and
 * plays clips. Much of this runs later on the event loop, so tests wait for a state and then
 * settle before reading the recorders. Each take call empties its recorder, so a check sees only
 * what happened since the last one.
 */
#include "scanning_register.h"

#include "tovrik/application/services/resolved_scanned_items_notifier.h"
#include "tovrik/application/services/scanned_items_notifier.h"

#include <gtest/gtest.h>

using namespace tovrik;
using scanning::clip;

namespace {

class ScanTallyTest : public ::testing::Test {
protected:
    // Watched, as the scanning page watches it.
    void SetUp() override { watchTally(); }
    // Separate from SetUp() because a restart replaces the container, and the tally then has to be
    // watched anew.
    void watchTally() { watching = r.container->listen(scannedItemsProvider, [](const ScannedItemsState &) {}); }

    // Looked up in the current container on each call, so a reference must not be kept across a
    // restart.
    ScannedItemsNotifier &tally() { return r.container->notifier(scannedItemsProvider); }
    ScannedItemsState state() { return r.container->read(scannedItemsProvider); }
    // What the settings hold, as against state(), which is what the notifier holds. The write
    // comes later, so tests wait for the two to agree.
    std::optional<ScannedItemsState> stored() { return r.reg.settings.current().scannedItemsState; }
    OrderedMap<QString, int> counts() { return state().scannedItems; }

    // Observes the resolution, as the scanning page does, and waits for its data.
    void observeResolution()
    {
        resolution = r.container->listen(resolvedScannedItemsProvider, [](const foundation::AsyncValue<ResolvedScannedItems> &) {});
    }
    std::optional<ResolvedScannedItems> resolved()
    {
        const auto value = r.container->read(resolvedScannedItemsProvider);
        // A loading value counts as no result, so a wait can't be met by data from before the
        // latest change.
        return value.isLoading() ? std::nullopt : value.valueOrNull();
    }
    // Waits until the resolution settles with these unrecognised codes and found item ids.
    bool resolvesTo(const QStringList &foundIds, const QStringList &unrecognized)
    {
        // Both lists are compared in order. False means that the wait ran out, so callers have to
        // check the result.
        return r.waitFor([&] {
            const auto value = resolved();
            if (!value)
                return false;
            QStringList ids;
            for (const auto &entry : value->found)
                ids << entry.item.item.id;
            return ids == foundIds && value->unrecognized == unrecognized;
        });
    }

    // Declared above the subscriptions, so these are released before the register and its
    // container go.
    scanning::ScanningRegister r;
    foundation::ProviderSubscription watching;
    foundation::ProviderSubscription resolution;
};

// A-1 is scanned at 0, 1, 2 and 3 s, and counts at 0 and 3 s. The last scan comes only 1 s after a
// dropped one, so a dropped scan doesn't extend the window.
TEST_F(ScanTallyTest, ACodeCountsOnceIn3SecondsAndEveryCodeHasItsOwnWindow)
{
    tally().addScan("A-1");
    r.clock->advanceSeconds(1);
    tally().addScan("A-1");
    tally().addScan("B-1"); // another code in the same second counts at once
    r.clock->advanceSeconds(1);
    tally().addScan("A-1");
    EXPECT_EQ(counts(), (OrderedMap<QString, int>{{"A-1", 1}, {"B-1", 1}}));
    EXPECT_EQ(r.takeVibrations(), (QList<int>{50, 50})); // a dropped scan does not vibrate

    r.clock->advanceSeconds(1); // 3 s after the first scan of A-1
    tally().addScan("A-1");
    EXPECT_EQ(counts(), (OrderedMap<QString, int>{{"A-1", 2}, {"B-1", 1}}));
    EXPECT_EQ(counts().keys(), (QStringList{"A-1", "B-1"})); // in the order first scanned
    EXPECT_EQ(r.takeVibrations(), QList<int>{50});

    // Quick successive scans all reach the settings record.
    ASSERT_TRUE(r.waitFor([&] { return stored() && stored()->scannedItems == counts(); }))
        << (stored() ? stored()->toString().toStdString() : "none") << " / " << state().toString().toStdString();
    // Each poll reads on from where the previous one stopped, so the line turns up in one poll
    // only, and that ends the wait.
    EXPECT_TRUE(r.waitFor([&] { return r.takeLog("Added scan for item A-1 (count: 2)").size() == 1; }));
}

TEST_F(ScanTallyTest, ResolutionSortsCodesAndPlaysEachClipOnceWhenItsSetGrows)
{
    r.addItem("drill", "DRILL-1", "2026-01-02T00:00:00.000Z");
    r.addItem("saw", "SAW-1", "2026-01-03T00:00:00.000Z");
    observeResolution();
    ASSERT_TRUE(resolvesTo({}, {}));
    // Silence can't be waited for, so the effects get a short while to run before the check that
    // nothing was played.
    r.settle();
    EXPECT_TRUE(r.takeClips().isEmpty()); // an empty tally plays nothing

    tally().addScan("DRILL-1");
    ASSERT_TRUE(resolvesTo({"drill"}, {}));
    // Despite its name, this set holds scanned codes (DRILL-1) and not the row ids that the found
    // list gives (drill).
    ASSERT_TRUE(r.waitFor([&] { return state().knownExistingItemIds.contains("DRILL-1"); }));
    r.settle();
    EXPECT_EQ(r.takeClips(), QStringList{clip(AudioClip::confirmation)});
    EXPECT_EQ(r.takeLog("Marked").join('|'), "Marked 1 items as existing");

    // Moves past the sound throttle, which would otherwise swallow the next clip.
    r.clock->advanceSeconds(1);
    tally().addScan("NOPE-7");
    ASSERT_TRUE(resolvesTo({"drill"}, {"NOPE-7"}));
    r.settle();
    EXPECT_EQ(r.takeClips(), QStringList{clip(AudioClip::accessDenied)});

    // A further known code: confirmation again; the same unrecognised count: no access denied.
    r.clock->advanceSeconds(3);
    // At 4 s DRILL-1 is outside its 3 s window and counts again, to 2. Only SAW-1 is new to the
    // found codes, so there is one confirmation and not two.
    tally().addScan("SAW-1");
    tally().addScan("DRILL-1");
    ASSERT_TRUE(resolvesTo({"saw", "drill"}, {"NOPE-7"})); // newest updated first
    ASSERT_TRUE(r.waitFor([&] { return state().knownExistingItemIds.contains("SAW-1"); }));
    r.settle();
    EXPECT_EQ(r.takeClips(), QStringList{clip(AudioClip::confirmation)});
    const auto found = resolved()->found;
    EXPECT_EQ(found[1].scanCount, 2);
    EXPECT_EQ(found[0].scanCount, 1);
}

// The mark as existing is what tells a deleted item from a code that never had one: a marked code
// that no longer resolves is removed, not listed as unrecognised.
TEST_F(ScanTallyTest, AKnownCodeWhoseItemIsDeletedLeavesTheTallyAndIsNotUnrecognised)
{
    r.addItem("drill", "DRILL-1");
    observeResolution();
    tally().addScan("DRILL-1");
    ASSERT_TRUE(resolvesTo({"drill"}, {}));
    ASSERT_TRUE(r.waitFor([&] { return state().knownExistingItemIds.contains("DRILL-1"); }));
    r.settle();
    // Past the throttle, so that silence after the deletion means that no clip was asked for, not
    // that one was held back.
    r.clock->advanceSeconds(1);
    r.takeClips();
    // Moves to the end of the log whatever text is asked for, so the check below sees only lines
    // from the deletion.
    r.takeLog({});

    r.deleteItem("drill");
    // Equal to a fresh state, so the mark has to go along with the count.
    ASSERT_TRUE(r.waitFor([&] { return state() == ScannedItemsState{}; }));
    ASSERT_TRUE(resolvesTo({}, {}));
    r.settle();
    EXPECT_TRUE(r.takeClips().isEmpty());
    const QStringList log = r.takeLog("deleted items");
    EXPECT_EQ(log, (QStringList{"Detected 1 deleted items, removing from scanned list", "Removed 1 deleted items from scanned list"}));
    ASSERT_TRUE(r.waitFor([&] { return stored() == ScannedItemsState{}; }));
}

TEST_F(ScanTallyTest, ClearAndRemovalsAreSilentAndTheTallySurvivesARestart)
{
    r.addItem("drill", "DRILL-1");
    tally().addScan("DRILL-1");
    tally().addScan("X-1");
    tally().addScan("Y-1");
    tally().markItemsAsExisting({"DRILL-1"});
    r.clock->advanceSeconds(1);
    tally().removeItem("Y-1");
    tally().removeDeletedItems({});
    EXPECT_EQ(counts().keys(), (QStringList{"DRILL-1", "X-1"}));
    // The restart reads the stored record, so the tally has to be saved before it.
    ASSERT_TRUE(r.waitFor([&] { return stored() == state(); }));
    EXPECT_TRUE(r.takeLog("deleted items").isEmpty()); // an empty list changes and logs nothing

    // A new holder (after a restart) shows the stored tally.
    const ScannedItemsState before = state();
    // Released before restart() destroys the container it belongs to.
    watching = {};
    r.restart();
    watchTally();
    // Compared without a wait: the new container has the stored tally from the start.
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(state().knownExistingItemIds.contains("DRILL-1"));

    observeResolution();
    ASSERT_TRUE(resolvesTo({"drill"}, {"X-1"}));
    r.settle();
    r.clock->advanceSeconds(1);
    r.takeClips();
    r.takeVibrations();
    // Both codes leave the resolution here, one found and one unrecognised. Neither set grows, so
    // no clip follows.
    testsupport::await(tally().clear());
    ASSERT_TRUE(r.waitFor([&] { return state() == ScannedItemsState{}; }));
    ASSERT_TRUE(resolvesTo({}, {}));
    r.settle();
    EXPECT_TRUE(r.takeClips().isEmpty());
    EXPECT_TRUE(r.takeVibrations().isEmpty());
    EXPECT_EQ(r.takeLog("Cleared").join('|'), "Cleared all scanned items");
    EXPECT_EQ(stored(), ScannedItemsState{});
}

// The first text contains a real code and the percent signs would match anything in an SQL LIKE,
// so an empty found list shows that codes are compared whole and literally.
TEST_F(ScanTallyTest, AScannedTextIsOnlyEverACode)
{
    r.addItem("drill", "DRILL-1");
    observeResolution();
    ASSERT_TRUE(resolvesTo({}, {}));
    // Quotes, SQL, markup and a long text: each is a code no item has, and nothing else.
    const QStringList hostile{QStringLiteral("DRILL-1' OR '1'='1"), QStringLiteral("x'); DELETE FROM items; --"),
                              QStringLiteral("<b>DRILL-1</b>"), QString(5000, u'%')};
    for (const QString &code : hostile) {
        tally().addScan(code);
        r.clock->advanceSeconds(1);
    }
    QStringList expected = hostile;
    // Both sides are sorted, as this wait is about which codes are unrecognised and not about
    // their order.
    std::sort(expected.begin(), expected.end());
    ASSERT_TRUE(r.waitFor([&] {
        const auto value = resolved();
        if (!value || !value->found.isEmpty())
            return false;
        QStringList unrecognized = value->unrecognized;
        std::sort(unrecognized.begin(), unrecognized.end());
        return unrecognized == expected;
    }));
    // Taken as resolved, unsorted, because resolvesTo() below compares the order too.
    const QStringList unrecognized = resolved()->unrecognized;
    tally().addScan("DRILL-1");
    EXPECT_TRUE(resolvesTo({"drill"}, unrecognized)) << resolved()->unrecognized.join(" | ").left(300).toStdString() << " found "
                                                     << resolved()->found.size(); // the item is still there
}

} // namespace
