/*
 * Checks how the item creation form reacts to typing, resetting, duplicating and changes of piece
 * count, and when it asks for codes and stores itself. Two delays run through the tests: codes are
 * requested 300 ms after the last change of name, and the form is saved 1 s after its last change,
 * the arrival of codes included. Tests step just short of such a limit or past it with advance(),
 * then use the fixture's waiting helpers to let the real writes land. The form also listens to the
 * stored settings, so several tests play its own writes, foreign writes and late answers against
 * newer typing.
 */
#include "item_creation_fixture.h"

#include "tovrik/infrastructure/local_storage/local_settings_n.h"

namespace creationtest {
namespace {

using StateTest = CreationFixture;

TEST_F(StateTest, TypingANameAsksForCodesOnceAndSavesOnceAfterThem)
{
    int saves = 0;
    // Selecting the stored form keeps changes of other settings out of the count.
    auto counting = container->listen(localSettingsNProvider.select([](const LocalSettings &s) { return s.itemCreationState; }),
                                      [&saves](const std::optional<ItemCreationState> &) { ++saves; });
    // Each key comes 100 ms after the one before and restarts the wait. After the loop 100 ms have
    // passed since "Dri", the 199 ms below make 299, and one more reaches the limit.
    for (const QString &typed : {QStringLiteral("D"), QStringLiteral("Dr"), QStringLiteral("Dri")}) {
        form().updateItemName(typed);
        advance(100ms);
    }
    advance(199ms);
    EXPECT_TRUE(generator->requests.isEmpty());
    advance(1ms);
    EXPECT_EQ(generator->requests, QStringList{"Dri x1"}) << "one request, 300 ms after the last key";
    EXPECT_EQ(state().generatedItemIds, QStringList{"DRI-1"});

    // The suggestions are a change of their own: the one save comes 1 s after them.
    advance(999ms);
    // Gives a save that came too early the real time to show up before the count is compared with
    // zero.
    settle();
    EXPECT_EQ(saves, 0);
    advance(1ms);
    EXPECT_TRUE(storedBecomes(state()));
    settle();
    EXPECT_EQ(saves, 1);

    // Entered codes survive a rename; only the suggestions follow the name.
    form().updateFirstItemId(QStringLiteral("MINE-7"));
    form().updateItemName(QStringLiteral("Drill"));
    advance(300ms);
    EXPECT_EQ(state().itemIds, QStringList{"MINE-7"});
    EXPECT_EQ(state().generatedItemIds, QStringList{"DRILL-1"});
}

TEST_F(StateTest, ANameNeverEnteredAsksForNothingAnEmptyNameDoes)
{
    // A piece count on its own starts no request while no name has been entered.
    form().updateCount(3);
    advance(300ms);
    EXPECT_TRUE(generator->requests.isEmpty());

    form().updateItemName(QString(""));
    advance(300ms);
    // The count set earlier goes into the request, although it was changed long before the name.
    EXPECT_EQ(generator->requests, QStringList{" x3"});
}

TEST_F(StateTest, ResetDropsThePendingSaveAndStoresTheDefaultAtOnce)
{
    form().updateItemName(QStringLiteral("Unfinished"));
    // At 500 ms the suggestions are in and the save they started is still waiting, due at about
    // 1300 ms. The reset has to cancel that one.
    advance(500ms);
    testsupport::await(form().reset());
    EXPECT_EQ(state(), ItemCreationState{});
    // The settings hear of the write through the event loop.
    EXPECT_TRUE(storedBecomes(ItemCreationState{}));

    // Neither the old save nor suggestions for the old name come after it.
    advance(2s);
    settle();
    EXPECT_EQ(stored(), ItemCreationState{});
    EXPECT_EQ(state(), ItemCreationState{});
}

TEST_F(StateTest, CodesOfAnOldNameArrivingLateAreDropped)
{
    generator->held = true;
    form().updateItemName(QStringLiteral("Old"));
    advance(300ms);
    form().updateItemName(QStringLiteral("New"));
    advance(300ms);
    ASSERT_EQ(generator->waiting.size(), 2);
    // The answer for "New" first, then the late one for "Old".
    auto answers = std::exchange(generator->waiting, {});
    answers[1]();
    answers[0]();
    testsupport::drainEvents();
    EXPECT_EQ(state().generatedItemIds, QStringList{"NEW-1"});
}

TEST_F(StateTest, DuplicatingTakesTheItemsDraftTagsAndMarkingAndKeepsTheCodes)
{
    const QStringList tags{storeLabel("t-red", "Red", LabelType::tag), storeLabel("t-blue", "Blue", LabelType::tag),
                           storeLabel("t-old", "Old", LabelType::tag)};
    storeLabel("loc", "Garage", LabelType::location);
    const ItemCreationState source{
        .itemDraft = ItemDraft{.name = QStringLiteral("Cordless drill"), .description = QStringLiteral("18 V"), .locationId = QStringLiteral("loc")},
        .itemCreationType = ItemCreationType::multiple,
        .itemIds = {QStringLiteral("DRILL-9")},
        .tagIds = tags,
        .count = 4};
    // The original is created through the same use case the application uses, so the lookup during
    // duplication finds a real item with its tags and location.
    const ItemsCreation made = testsupport::await(createItemsFromCreationState(*container, source));
    ASSERT_TRUE(made.succeeded());
    const Item original = made.items.first();

    form().updateItemName(QStringLiteral("Typed"));
    advance(300ms);
    form().updateCount(2);
    // The form now has two slots, the first empty and the second "X". Together with the
    // suggestions these are the codes that duplicating must leave alone.
    form().updateItemIdAtIndex(QStringLiteral("X"), 1);
    advance(300ms);
    const ItemCreationState before = state();
    // Counted after the wait, so a request still due from the typing above is not mistaken for one
    // made by duplicating.
    const int requests = generator->requests.size();

    testsupport::await(form().updateDuplicateItemId(original.id));
    const ItemCreationState after = state();
    EXPECT_EQ(after.itemDraft.name, "Cordless drill");
    EXPECT_EQ(after.itemDraft.description, "18 V");
    EXPECT_EQ(after.itemDraft.locationId, "loc");
    EXPECT_EQ(after.itemDraft.itemId, "DRILL-9");
    // The 4 is the count of the duplicated item and goes into the draft. The form's own piece
    // count, checked further down, stays at 2.
    EXPECT_EQ(after.itemDraft.count, 4);
    // The draft does not take over the original's id, while duplicateItemId remembers where it
    // came from.
    EXPECT_EQ(after.itemDraft.id, std::nullopt);
    EXPECT_EQ(after.itemInstancesType, ItemInstancesType::shared);
    // Compared as sets, since the order in which the tags come back does not matter.
    EXPECT_EQ(QSet<QString>(after.tagIds.begin(), after.tagIds.end()), QSet<QString>(tags.begin(), tags.end()));
    EXPECT_EQ(after.duplicateItemId, original.id);
    EXPECT_EQ(after.count, before.count);
    EXPECT_EQ(after.itemIds, before.itemIds);
    EXPECT_EQ(after.generatedItemIds, before.generatedItemIds);
    // Waits out the delay that follows a change of name. Duplicating did replace the name, so a
    // request triggered by it would appear here.
    advance(300ms);
    EXPECT_EQ(generator->requests.size(), requests) << "duplicating asks for no codes";
}

// The item detail panel fills the form before any screen shows it.
TEST_F(StateTest, DuplicatingWhileNothingShowsTheFormStoresTheFilledForm)
{
    const ItemCreationState source{.itemDraft = ItemDraft{.name = QStringLiteral("Ladder")}, .itemIds = {QStringLiteral("LAD-1")}};
    const ItemsCreation made = testsupport::await(createItemsFromCreationState(*container, source));
    ASSERT_TRUE(made.succeeded());
    // With both watchers gone the form's provider can be dropped, and the calls below run without
    // anyone listening to it.
    watching.close();
    validationWatch.close();
    testsupport::drainEvents();

    testsupport::await(form().reset());
    testsupport::await(form().updateDuplicateItemId(made.items.first().id));
    // The filled form has to reach the settings, as the state itself may not outlive the call
    // without a watcher.
    EXPECT_TRUE(storedNameBecomes("Ladder"));
    testsupport::drainEvents();
    // A new watcher must find the duplicated item, including the reference to its original.
    watch();
    EXPECT_EQ(state().itemDraft.name, "Ladder");
    EXPECT_EQ(state().duplicateItemId, made.items.first().id);
}

TEST_F(StateTest, DuplicatingAnUnknownOrSilentItemLeavesTheFormAndLogs)
{
    form().updateItemName(QStringLiteral("Kept"));
    advance(300ms);
    const ItemCreationState before = state();

    // For an id that is not in the register the future still finishes normally. The form stays as
    // it was and a warning is logged.
    testsupport::await(form().updateDuplicateItemId(QStringLiteral("nope")));
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(logLines(foundation::LogLevel::warning).contains("Item nope not found for duplication"));

    container->read(watchItemWithLabelsProvider); // makes the scripted repository
    scripted->silentIds.insert(QStringLiteral("slow"));
    QFuture<void> waiting = form().updateDuplicateItemId(QStringLiteral("slow"));
    // The lookup gives up after 5 s of fake time: it is still waiting at 4999 ms and finished at
    // 5000. The timeout is logged as an error and, like the unknown item, leaves the form
    // untouched.
    advance(4999ms);
    EXPECT_FALSE(waiting.isFinished());
    advance(1ms);
    EXPECT_TRUE(waiting.isFinished());
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(logLines(foundation::LogLevel::error).contains("Failed to duplicate item slow: No element"));
}

TEST_F(StateTest, TheEchoOfItsOwnSaveNeverReplacesNewerTyping)
{
    form().updateItemName(QStringLiteral("Drill"));
    advance(300ms);
    // The timers are moved directly and not through advance(), which would also run the events.
    // The echo of the save is therefore still outstanding when the next name is typed.
    timers->advance(1s); // the save starts...
    form().updateItemName(QStringLiteral("Drills")); // ...and the user types on before it comes back
    EXPECT_TRUE(storedNameBecomes("Drill"));
    settle();
    EXPECT_EQ(state().itemDraft.name, "Drills");
    // Once typed, the newer name never went back to the saved one.
    const auto typed = std::find_if(seen.begin(), seen.end(), [](const ItemCreationState &s) { return s.itemDraft.name == "Drills"; });
    ASSERT_NE(typed, seen.end());
    for (auto s = typed; s != seen.end(); ++s)
        EXPECT_EQ(s->itemDraft.name, "Drills");
    // Two steps are needed because the save's second starts again when the codes arrive, and they
    // arrive with the events run at the end of the first step.
    advance(300ms);
    advance(1s);
    EXPECT_TRUE(storedNameBecomes("Drills"));

    // A form stored by someone else replaces it, and our older change is not stored over it.
    form().updateItemDescription(QStringLiteral("mine"));
    const ItemCreationState elsewhere{.itemDraft = ItemDraft{.name = QStringLiteral("Elsewhere")}};
    testsupport::await(reg.settings.service->updateSettings(reg.settings.current().copyWith({.itemCreationState = elsewhere})));
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return state() == elsewhere; }, 3000));
    // Longer than the 1 s save delay, so a save of "mine" that was still alive would have
    // overwritten the foreign form by the check below.
    advance(2s);
    settle();
    EXPECT_EQ(stored(), elsewhere);
}

TEST_F(StateTest, TheLastChangesAreStoredWhenTheLastWatcherGoes)
{
    form().updateItemName(QStringLiteral("Almost"));
    // The save is still pending at 500 ms, so the name can reach the settings in time only because
    // the form stores it on leaving.
    advance(500ms);
    watching.close();
    validationWatch.close();
    testsupport::drainEvents();
    // Makes sure the state is really gone. Otherwise the check after watch() could pass on the old
    // state without reading the stored form.
    ASSERT_FALSE(container->exists(itemCreationStateProvider));
    EXPECT_TRUE(storedNameBecomes("Almost"));

    // The next watcher starts from it.
    watch();
    EXPECT_EQ(state().itemDraft.name, "Almost");
}

TEST_F(StateTest, PieceCountAndEnteredCodesTable)
{
    // One row of the table: a label for failure messages, the change to make, and the entered
    // codes and piece count expected after it.
    struct Step {
        const char *what;
        std::function<void(ItemCreationStateNotifier &)> change;
        QStringList codes;
        qint64 count;
    };
    // The rows build on each other, each starting from the form the previous one left, so their
    // order matters. Codes and count are separate: in the last row a code at index 4 stretches the
    // list to five slots while the count stays 3.
    const QList<Step> steps{
        {"a code typed for piece 1 of a fresh form", [](auto &f) { f.updateItemIdAtIndex("a", 0); }, {"a"}, 1},
        {"count 1 to 3 pads with empty slots", [](auto &f) { f.updateCount(3); }, {"a", "", ""}, 3},
        {"codes for pieces 2 and 3", [](auto &f) { f.updateItemIdAtIndex("b", 1); f.updateItemIdAtIndex("c", 2); }, {"a", "b", "c"}, 3},
        {"3 to 2 drops the third", [](auto &f) { f.updateCount(2); }, {"a", "b"}, 2},
        {"2 to 3 does not bring it back", [](auto &f) { f.updateCount(3); }, {"a", "b", ""}, 3},
        {"the first code replaced", [](auto &f) { f.updateFirstItemId("z"); }, {"z", "b", ""}, 3},
        {"a code past the end pads", [](auto &f) { f.updateItemIdAtIndex("e", 4); }, {"z", "b", "", "", "e"}, 3},
    };
    for (const Step &step : steps) {
        // Adds the row's label to a failure, which would otherwise point to the same line for each
        // row.
        SCOPED_TRACE(step.what);
        step.change(form());
        EXPECT_EQ(state().itemIds, step.codes);
        EXPECT_EQ(state().count, step.count);
    }
    // A fresh form raised to 4 pieces: four empty slots.
    testsupport::await(form().reset());
    form().updateCount(4);
    EXPECT_EQ(state().itemIds, QStringList(4, QString()));
}

TEST_F(StateTest, ChangingTheKindKeepsCountCodesAndDraft)
{
    form().updateItemName(QStringLiteral("Jam"));
    form().updateItemCreationType(ItemCreationType::multiple);
    // Raising the count to 5 gives five code slots, and the first of them is filled next. Going
    // back to one item must not cut either.
    form().updateCount(5);
    form().updateFirstItemId(QStringLiteral("JAM"));
    form().updateItemCreationType(ItemCreationType::one);
    EXPECT_EQ(state().count, 5);
    EXPECT_EQ(state().itemIds.first(), "JAM");
    EXPECT_EQ(state().itemDraft.name, "Jam");
    // The count field stays in view while one item would carry the hidden count.
    EXPECT_TRUE(container->read(itemCreationUIStateProvider).showCount);
    // With the count at 1 nothing is hidden any more, so the field can go.
    form().updateCount(1);
    EXPECT_FALSE(container->read(itemCreationUIStateProvider).showCount);
}

} // namespace
} // namespace creationtest
