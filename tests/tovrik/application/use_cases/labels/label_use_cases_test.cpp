/*
 * Runs the label use cases and the two that set item tags, and checks the stored data, the
 * changelog entries and the log. Entries are recorded after a task has settled, so they are read
 * with awaitEntries(n). Where a test needs a label without a creation entry, it writes through the
 * repository or SQL instead of the use case. The tests on a synced set-up without an organization
 * show how failures are passed on and that nothing is recorded then.
 */
#include "tovrik/application/use_cases/labels/bulk_set_item_tags.h"
#include "tovrik/application/use_cases/labels/create_label.h"
#include "tovrik/application/use_cases/labels/delete_label.h"
#include "tovrik/application/use_cases/labels/restore_label_to_creation.h"
#include "tovrik/application/use_cases/labels/set_item_tags.h"
#include "tovrik/application/use_cases/labels/update_label.h"

#include "tovrik/application/use_cases/use_case_fixture.h"

using namespace testsupport;
using namespace tovrik;

namespace {

// Gives an equal label on every call, so the tests can pass shelf() as the old state without
// keeping a copy. Its parent, kitchen, is one of the fixture's labels.
Label shelf()
{
    const auto t = DateTime::fromUtcParts(2026, 1, 1);
    return Label{.id = "shelf", .type = LabelType::location, .iconCode = 0xe1d4, .iconBackgroundColor = "#ff336699", .name = "Shelf",
                 .parentId = QString("kitchen"), .organizationId = QString(), .createdAt = t, .updatedAt = t};
}

using LabelUseCasesTest = UseCaseFixture;

TEST_F(LabelUseCasesTest, CreateUpdateAndDeleteRecordTheirChanges)
{
    const CreateLabel create(labels, tracker, useCaseLogger());
    ASSERT_TRUE(await(create.call(shelf()).run()).isRight());
    auto stored = awaitEntries(1);
    EXPECT_EQ(stored[0].modificationType, "create");
    // The id, the organization and the timestamps are not among the recorded fields.
    EXPECT_EQ(stored[0].data.keys(), (QStringList{"name", "type", "iconCode", "iconBackgroundColor", "parentId"}));
    EXPECT_TRUE(logLines().contains("Create label shelf"));

    // Past the merge window, so the rename is an entry of its own.
    clock->advanceSeconds(301);
    const UpdateLabel update(labels, tracker, useCaseLogger());
    const auto renamed = await(update.call(shelf().copyWith({.name = QString("Top shelf")}), shelf()).run());
    ASSERT_TRUE(renamed.isRight());
    EXPECT_EQ(renamed.right().name, "Top shelf");
    stored = awaitEntries(2);
    EXPECT_EQ(stored[1].modificationType, "update");
    EXPECT_EQ(stored[1].data, (ChangeData{{"name", ChangeValue{QString("Shelf"), QString("Top shelf")}}}));

    logger->clearHistory();
    const DeleteLabel remove(labels, tracker, useCaseLogger());
    ASSERT_TRUE(await(remove.call("shelf").run()).isRight());
    // The clock has not moved since the rename, but the deletion still gets an entry of its own.
    stored = awaitEntries(3);
    EXPECT_EQ(stored[2].modificationType, "delete");
    EXPECT_EQ(stored[2].data.keys(), (QStringList{"name", "type", "iconCode", "iconBackgroundColor", "parentId"}));
    // The icon code is recorded as decimal text: 0xe1d4 becomes "57812".
    EXPECT_EQ(stored[2].oldValue("iconCode"), QString::number(0xe1d4));
    EXPECT_EQ(stored[2].oldValue("type"), "location");
    EXPECT_EQ(firstValue(labels->watchLabel("shelf")), std::nullopt);
}

// The children of a deleted label move up to its parent, and the history and other devices learn
// of each move as of one made in the label sheet.
TEST_F(LabelUseCasesTest, DeletingALabelRecordsTheMoveOfItsChildren)
{
    // Created through the repository, which records nothing, so the two entries awaited below are
    // the move of the child and the deletion.
    ASSERT_TRUE(await(labels->createLabel(shelf()).run()).isRight());
    const DeleteLabel remove(labels, tracker, useCaseLogger());
    ASSERT_TRUE(await(remove.call("kitchen").run()).isRight());
    const auto stored = awaitEntries(2);
    ASSERT_EQ(stored.size(), 2);
    // Found by its type, so the test does not depend on which of the two entries comes first.
    const auto move = std::find_if(stored.cbegin(), stored.cend(), [](const StoredEntry &e) { return e.modificationType == "update"; });
    ASSERT_NE(move, stored.cend());
    EXPECT_EQ(move->elementId, "shelf");
    // Kitchen lies under Home, so its child Shelf moves up one level to Home.
    EXPECT_EQ(move->data, (ChangeData{{"parentId", ChangeValue{QString("kitchen"), QString("home")}}}));
    EXPECT_EQ(std::count_if(stored.cbegin(), stored.cend(), [](const StoredEntry &e) { return e.elementId == "kitchen" && e.modificationType == "delete"; }), 1);
    const Label moved = firstValue(labels->watchLabel("shelf")).value();
    EXPECT_EQ(moved.parentId, QString("home"));
    // The move has to renew updatedAt as well, not just change the parent.
    EXPECT_GT(moved.updatedAt.microsecondsSinceEpoch(), shelf().updatedAt.microsecondsSinceEpoch());
}

TEST_F(LabelUseCasesTest, NothingIsRecordedWithoutAChangeOrAFoundLabel)
{
    const DeleteLabel remove(labels, tracker, useCaseLogger());
    // As with items, deleting an unknown id succeeds and records nothing.
    EXPECT_TRUE(await(remove.call("no-such-label").run()).isRight());

    const Label home = firstValue(labels->watchLabel("home")).value();
    const UpdateLabel update(labels, tracker, useCaseLogger());
    EXPECT_TRUE(await(update.call(home, home).run()).isRight());
    EXPECT_FALSE(trackerCalled());
}

TEST_F(LabelUseCasesTest, ADeletedLabelComesBackAsADraft)
{
    const Label pantry = shelf().copyWith({.id = QString("pantry"), .name = QString("Pantry")});
    // Written past the use case, so the deletion is the first and only entry.
    ASSERT_TRUE(await(labels->createLabel(pantry).run()).isRight());
    const DeleteLabel remove(labels, tracker, useCaseLogger());
    ASSERT_TRUE(await(remove.call("pantry").run()).isRight());
    const auto stored = awaitEntries(1);

    Changelog entry;
    entry.data = stored[0].data;
    const Label kitchen = firstValue(labels->watchLabel("kitchen")).value();
    // The parent is handed over as a resolved label. The raw parent id in the entry is not enough,
    // as the last case of the next test shows.
    const auto draft = RestoreLabelToCreation().call(ChangelogWithRelatedData{.changelog = entry, .oldParentLabel = kitchen});
    ASSERT_TRUE(draft.has_value());
    // The draft has no id, so the old one is not carried over. The icon code is read back from its
    // decimal text.
    EXPECT_EQ(*draft, (LabelDraft{.id = std::nullopt, .type = LabelType::location, .iconCode = 0xe1d4,
                                  .iconBackgroundColor = QString("#ff336699"), .name = QString("Pantry"), .parentId = QString("kitchen")}));
}

TEST(RestoreLabelToCreationTest, ReadsOnlyUsableOldValues)
{
    const auto restore = [](ChangeData data) {
        Changelog entry;
        entry.data = std::move(data);
        return RestoreLabelToCreation().call(ChangelogWithRelatedData{.changelog = entry});
    };
    const auto old = [](const char *text) { return ChangeValue{QString::fromLatin1(text), std::nullopt}; };

    // A name and a type are both required. These four lack the name, have an empty one, lack the
    // type, or have a type entry without an old value.
    EXPECT_EQ(restore({{"type", old("tag")}}), std::nullopt);
    EXPECT_EQ(restore({{"name", old("")}, {"type", old("tag")}}), std::nullopt);
    EXPECT_EQ(restore({{"name", old("Red")}}), std::nullopt);
    EXPECT_EQ(restore({{"name", old("Red")}, {"type", ChangeValue{}}}), std::nullopt);

    // An unknown type gives a tag; an unreadable icon none; no resolved parent none.
    const auto draft = restore({{"name", old("Red")}, {"type", old("sticker")}, {"iconCode", old("12x")}, {"parentId", old("gone")}});
    ASSERT_TRUE(draft.has_value());
    EXPECT_EQ(draft->type, LabelType::tag);
    EXPECT_EQ(draft->iconCode, std::nullopt);
    EXPECT_EQ(draft->iconBackgroundColor, std::nullopt);
    EXPECT_EQ(draft->parentId, std::nullopt);
}

TEST_F(LabelUseCasesTest, SetItemTagsRecordsTheTagIdsInNameOrder)
{
    sql("INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, parentId, organizationId, createdAt, updatedAt) "
        "VALUES ('green', 'tag', 0, '#ff00ff00', 'Green', NULL, '', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')");
    // Item a is tagged Red and Blue.
    const SetItemTags setTags(itemsLabels, tracker);
    // The given tags replace the old ones: Red stays, Green is added and Blue goes.
    ASSERT_TRUE(await(setTags.call("a", {"red", "green"}).run()).isRight());
    const auto stored = awaitEntries(1);
    EXPECT_EQ(stored[0].elementId, "a");
    // Both sides hold the full set of tag ids, not just the difference. Red was passed first, but
    // green is recorded first because the names are sorted.
    EXPECT_EQ(stored[0].data, (ChangeData{{"tags", ChangeValue{QString("blue,red"), QString("green,red")}}}));
}

TEST_F(LabelUseCasesTest, BulkSetItemTagsRecordsOnlyTheItemsWhoseTagsChange)
{
    // Item c is linked to exactly Blue.
    const BulkSetItemTags bulkSet(itemsLabels, tracker, useCaseLogger());
    // Item b has no tags and c already has exactly Blue, so only b changes. Both still count as
    // succeeded, since the result counts items handled, not items changed.
    const auto result = await(bulkSet.call({"b", "c"}, {"blue"}).run());
    ASSERT_TRUE(result.isRight());
    EXPECT_EQ(result.right(), (BulkSetTagsResult{.succeeded = 2, .failed = 0}));
    const auto stored = awaitEntries(1);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].elementId, "b");
    // "No tags" is recorded as an empty text, not as a missing old value.
    EXPECT_EQ(stored[0].data, (ChangeData{{"tags", ChangeValue{QString(""), QString("blue")}}}));
    EXPECT_TRUE(logLines().contains("BulkSetItemTags: 2 items, 1 tags"));
    EXPECT_TRUE(logLines().contains("BulkSetItemTags: 2 succeeded"));
}

using SyncedWithoutOrganizationTest = SyncedWithoutOrganization<>;

TEST_F(SyncedWithoutOrganizationTest, BulkSetItemTagsCountsEveryItemAsFailed)
{
    const BulkSetItemTags bulkSet(itemsLabels, tracker, useCaseLogger());
    // The batch fails as a whole, yet the task ends on the right side: the failure shows in the
    // counts, three failed for three ids, and in the log. Callers have to look at `failed`, not
    // only at isRight().
    const auto result = await(bulkSet.call({"a", "b", "c"}, {"red"}).run());
    ASSERT_TRUE(result.isRight());
    EXPECT_EQ(result.right(), (BulkSetTagsResult{.succeeded = 0, .failed = 3}));
    EXPECT_TRUE(logLines().contains("BulkSetItemTags: batch failed: OrganizationNotFoundError"));
    EXPECT_FALSE(trackerCalled());
}

// Unlike the bulk action above, these single writes end on the left side with the repository's own
// error.
TEST_F(SyncedWithoutOrganizationTest, LabelWritesPassTheRepositoryFailureOn)
{
    const CreateLabel create(labels, tracker, useCaseLogger());
    const auto created = await(create.call(shelf()).run());
    ASSERT_TRUE(created.isLeft());
    EXPECT_TRUE(std::dynamic_pointer_cast<const OrganizationNotFoundError>(created.left()));
    const SetItemTags setTags(itemsLabels, tracker);
    const auto tagged = await(setTags.call("a", {"red"}).run());
    ASSERT_TRUE(tagged.isLeft());
    EXPECT_TRUE(std::dynamic_pointer_cast<const OrganizationNotFoundError>(tagged.left()));
    EXPECT_FALSE(trackerCalled());
}

} // namespace
