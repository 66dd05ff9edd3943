/*
 * Runs the item use cases against the fixture's repositories and checks the returned result, the
 * log lines and the changelog entries. A use case's call() gives a task, run() starts it and
 * await() waits for its left (failure) or right (value) side. Recordings are started but not
 * awaited by the task, so the tests wait for them with awaitEntries(n) or processEventsUntil().
 * The fixture seeds four items, a to d, and the expectations rely on their codes, counts and tags.
 * Some tests send a deletion entry through RestoreItemToCreation and on to
 * CreateItemsFromCreationState; the last two feed the restore step hand-made entries and need no
 * fixture.
 */
#include "tovrik/application/use_cases/changelog/changelog_label_resolver.h"
#include "tovrik/application/use_cases/items/bulk_delete_items.h"
#include "tovrik/application/use_cases/items/bulk_update_items.h"
#include "tovrik/application/use_cases/items/create_item.h"
#include "tovrik/application/use_cases/items/create_items_from_creation_state.h"
#include "tovrik/application/use_cases/items/delete_item.h"
#include "tovrik/application/use_cases/items/restore_item_to_creation.h"
#include "tovrik/application/use_cases/items/update_item.h"
#include "tovrik/application/use_cases/items/watch_items.h"
#include "tovrik/domain/errors/state_error.h"

#include "tovrik/application/use_cases/use_case_fixture.h"

using namespace testsupport;
using namespace tovrik;

namespace {

class ItemUseCasesTest : public UseCaseFixture {
protected:
    // The id must belong to a stored item: watchItem() emits an empty optional for an unknown or
    // deleted one, and value() then throws. Tests therefore read an item before they delete it.
    Item stored(const QString &id) { return firstValue(repository->watchItem(id)).value(); }

    // A one-item form with its code typed in.
    static ItemCreationState form(const QString &name, const QString &code, QStringList tagIds = {})
    {
        // An empty code still fills one slot, so form("Screws", "") has an itemIds list of size
        // one holding an empty string, not an empty list.
        return ItemCreationState{.itemDraft = ItemDraft{.name = name}, .itemIds = {code}, .tagIds = std::move(tagIds)};
    }
};

TEST_F(ItemUseCasesTest, CreateItemRecordsTheFieldsItHas)
{
    const CreateItem create(repository, tracker, useCaseLogger(), [] { return std::optional<QString>(); });
    // lastModifiedByUserId is set here on purpose: it must not turn up among the recorded keys
    // below, while locationId must.
    const Item fresh = item("n", "Nails", 3, "NA1").copyWith({.locationId = QString("home"), .lastModifiedByUserId = QString("someone")});
    const auto result = await(create.call(fresh).run());
    ASSERT_TRUE(result.isRight());
    EXPECT_TRUE(logLines().contains("Create item n"));
    const auto entry = awaitEntries(1).at(0);
    EXPECT_EQ(entry.modificationType, "create");
    // The comparison covers the order of the keys as well as their names.
    EXPECT_EQ(entry.data.keys(), (QStringList{"name", "count", "instancesType", "itemId", "locationId"}));
    EXPECT_EQ(entry.newValue("count"), "3");
}

TEST_F(ItemUseCasesTest, UpdateItemRecordsOnlyRealChangesWithTheGivenModificationType)
{
    const UpdateItem update(repository, tracker, useCaseLogger());
    const Item before = stored("b");
    // The same item as new and old state still counts as a write: updatedAt moves on in the
    // repository, but without a difference the tracker is not called.
    ASSERT_TRUE(await(update.call(before, before).run()).isRight());
    EXPECT_FALSE(trackerCalled());
    EXPECT_NE(stored("b").updatedAt, before.updatedAt);

    ASSERT_TRUE(await(update.call(before.copyWith({.count = 6}), before).run()).isRight());
    auto entries = awaitEntries(1);
    EXPECT_EQ(entries[0].modificationType, "update");
    // Values are recorded as text, old one first, and only for the field that differs: count 5
    // became 6.
    EXPECT_EQ(entries[0].data, (ChangeData{{"count", ChangeValue{QString("5"), QString("6")}}}));

    // Built from `before`, so its count is 5 although the stored row now says 6. As `before` is
    // also passed as the old state, the difference is the check-in date alone: the entry comes
    // from the two arguments, not from the stored row.
    const Item checkedIn = before.copyWith({.lastCheckinDatetime = DateTime::fromUtcParts(2026, 2, 1, 9)});
    ASSERT_TRUE(await(update.call(checkedIn, before, ChangelogModificationType::verification).run()).isRight());
    // The clock has not moved since the update, yet a second entry is expected: a verification is
    // not merged into the update before it.
    entries = awaitEntries(2);
    EXPECT_EQ(entries[1].modificationType, "verification");
    EXPECT_EQ(entries[1].data.keys(), QStringList{"lastCheckinDatetime"});
}

TEST_F(ItemUseCasesTest, BulkUpdateRecordsThePairsWithChanges)
{
    const BulkUpdateItems bulkUpdate(repository, tracker, useCaseLogger());
    const Item a = stored("a"), b = stored("b"), c = stored("c");
    // Each pair is the new state, then the old one. The middle pair has no difference, so three
    // items are written but only a and c get an entry.
    const auto result = await(bulkUpdate.call({{a.copyWith({.name = QString("Apricot")}), a}, {b, b}, {c.copyWith({.count = 1}), c}}).run());
    ASSERT_TRUE(result.isRight());
    // The result lists the unchanged item too, in the order the pairs were passed.
    EXPECT_EQ(ids(result.right()), (QStringList{"a", "b", "c"}));
    const auto entries = awaitEntries(2);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].elementId, "a");
    EXPECT_EQ(entries[1].elementId, "c");
    EXPECT_TRUE(logLines().contains("BulkUpdateItems: 3 items"));
}

TEST_F(ItemUseCasesTest, BulkDeleteRecordsEveryItemPassedIn)
{
    const BulkDeleteItems bulkDelete(repository, tracker, useCaseLogger());
    // The third item was never stored. It still counts towards the result of 3 and gets its own
    // entry, because the entries are built from the items passed in.
    const auto result = await(bulkDelete.call({stored("a"), stored("d"), item("gone", "Gone", 1, "GO1")}).run());
    ASSERT_TRUE(result.isRight());
    EXPECT_EQ(result.right(), 3);
    const auto entries = awaitEntries(3);
    ASSERT_EQ(entries.size(), 3);
    for (const auto &entry : entries) {
        EXPECT_EQ(entry.modificationType, "delete");
        // Item a has tags, but BulkDeleteItems is given no items-labels repository, so its entries
        // carry no "labelIds", unlike those of DeleteItem.
        EXPECT_FALSE(entry.data.contains("labelIds"));
    }
    // Entries follow the order of the passed items, so index 1 is item d.
    EXPECT_EQ(entries[1].oldValue("typeId"), "tools");
}

TEST_F(ItemUseCasesTest, DeleteOfAnUnknownItemRecordsNothing)
{
    // Deleting an id that does not exist is a success, not a failure. The attempt is logged, but
    // with no old values to keep there is nothing to record.
    const DeleteItem remove(repository, itemsLabels, tracker, useCaseLogger());
    EXPECT_TRUE(await(remove.call("no-such-item").run()).isRight());
    EXPECT_TRUE(logLines().contains("Delete item no-such-item"));
    EXPECT_FALSE(trackerCalled());
}

// A deleted item comes back through the history with its tags, not only its own fields.
TEST_F(ItemUseCasesTest, DeletedItemWithTagsIsRestoredWithThem)
{
    const Item apple = stored("a");  // at Home, tagged Red and Blue
    // DeleteItem needs the items-labels repository as well, since the tag ids go into the entry
    // under "labelIds".
    const DeleteItem remove(repository, itemsLabels, tracker, useCaseLogger());
    ASSERT_TRUE(await(remove.call("a").run()).isRight());
    EXPECT_EQ(firstValue(repository->watchItem("a")), std::nullopt);
    const auto entry = awaitEntries(1).at(0);
    // The tag ids are kept as one text in square brackets, separated by a comma and a space.
    // Restoring depends on this form to find the labels again.
    EXPECT_EQ(entry.oldValue("labelIds"), "[blue, red]");
    EXPECT_EQ(entry.data.keys(), (QStringList{"name", "description", "count", "instancesType", "itemId", "expirationDate", "locationId",
                                              "typeId", "labelIds"}));

    // The history resolves the old location and, from "labelIds", the old tags that still exist.
    Changelog changelog;
    changelog.data = entry.data;
    // changelogLabelIds() collects the label ids named in the entry, and the resolver loads those
    // labels from the repository into a map.
    const auto labelMap = await(ChangelogLabelResolver(labels).loadLabelsAsMap(changelogLabelIds({changelog})));
    ChangelogWithRelatedData related{.changelog = changelog};
    // This has to happen before the restore call: RestoreItemToCreation takes tags from the
    // resolved labels in `related`, not from the raw "labelIds" text, so without it the tags would
    // be lost.
    ResolvedChangelogLabels::fromChangelog(changelog, std::nullopt, labelMap).applyTo(related);
    const auto state = RestoreItemToCreation().call(related);
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->tagIds, (QStringList{"blue", "red"}));
    EXPECT_EQ(state->itemDraft.locationId, "home");

    // Created from the restored form as it is, the item has its code and its tags again.
    const CreateItemsFromCreationState create(itemsLabels, tracker);
    const auto created = await(create.call(*state).run());
    ASSERT_TRUE(created.isRight());
    ASSERT_EQ(created.right().size(), 1);
    const Item again = created.right().first();
    EXPECT_EQ(again.name, apple.name);
    EXPECT_EQ(again.itemId, apple.itemId);
    EXPECT_EQ(again.locationId, apple.locationId);
    QStringList tagIds;
    // The tags are read back through the links of the new item, which shows that the creation
    // linked them and did not merely carry them in the form.
    for (const Label &tag : firstValue(itemsLabels->watchTagsForItem(again.id)))
        tagIds.append(tag.id);
    EXPECT_EQ(tagIds, (QStringList{"blue", "red"}));
    // Entry 0 is the deletion from the start of the test, entry 1 the creation from the restored
    // form.
    EXPECT_EQ(awaitEntries(2).at(1).modificationType, "create");
}

// A deleted item comes back with its own code, so that the label printed for it finds it again; a
// shared item with the one code all its pieces carry. Only a code another item has taken since
// is left to the form's generated code.
TEST_F(ItemUseCasesTest, ARestoredItemKeepsItsCodeUnlessAnotherItemCarriesItNow)
{
    const DeleteItem remove(repository, itemsLabels, tracker, useCaseLogger());
    const CreateItem createItem(repository, tracker, useCaseLogger(), [] { return std::optional<QString>(); });
    const CreateItemsFromCreationState create(itemsLabels, tracker);
    // Each case deletes a different seeded item, because all of them run against the same
    // database. createdCode, instancesType and count are what the item created from the restored
    // form must have.
    const struct {
        const char *what;
        QString id;
        // Another item takes the code after the deletion.
        bool taken;
        QString createdCode;
        ItemInstancesType instancesType;
        qint64 count;
    } cases[] = {
        {"independent", "a", false, "AB12", ItemInstancesType::independent, 0},
        {"shared", "c", false, "EF56", ItemInstancesType::shared, 10},
        {"taken", "b", true, "fresh-1", ItemInstancesType::independent, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Read ahead of the deletion, since stored() cannot return a deleted item. Its code is
        // needed afterwards, both for the item that takes it and for the expectations.
        const Item before = stored(c.id);
        ASSERT_TRUE(await(remove.call(c.id).run()).isRight());
        if (c.taken) {
            ASSERT_TRUE(await(createItem.call(item("other", "Other", 1, before.itemId)).run()).isRight());
        }
        ChangelogWithRelatedData entry;
        // The deletion entry is recorded after the task has settled, so this polls for it. It
        // looks for the item id and the "delete" type instead of a fixed number of entries,
        // because earlier cases and the item that takes the code leave entries in the same
        // changelog.
        ASSERT_TRUE(processEventsUntil([&] {
            for (const StoredEntry &recorded : entries())
                if (recorded.elementId == c.id && recorded.modificationType == "delete")
                    entry.changelog.data = recorded.data;
            return !entry.changelog.data.isEmpty();
        }));

        // The caller looks the codes up as the form's duplicate check does.
        const QStringList codes = RestoreItemToCreation::codesOf(entry);
        // One code is expected for the shared item as well, although its count is 10.
        EXPECT_EQ(codes, QStringList{before.itemId});
        QSet<QString> taken;
        // The filter's itemIds are the codes, not the database ids. In the "taken" case this finds
        // the item "other" and puts its code in the set; in the other two cases the set stays
        // empty.
        for (const Item &other : firstValue(repository->watchItems(ItemsFilter{.itemIds = codes})))
            taken.insert(other.itemId);
        const auto state = RestoreItemToCreation().call(entry, taken);
        ASSERT_TRUE(state.has_value());
        // A taken code is dropped from the form altogether, not replaced, which leaves room for
        // the generated one.
        EXPECT_EQ(state->itemIds, c.taken ? QStringList{} : QStringList{before.itemId});

        // The form's generator suggests a fresh code beside it; the entered one wins. (An expiration
        // date passed since is the form's to correct.)
        const ItemDraft draft = state->itemDraft.copyWith({.expirationDate = std::optional<DateTime>()});
        // Entered and generated codes go in side by side. For "independent" the entered AB12 is
        // used and fresh-1 ignored; for "taken" nothing is entered, so fresh-1 becomes the code.
        const auto created = await(create.call(state->copyWith({.itemDraft = draft, .generatedItemIds = QStringList{"fresh-1"}})).run());
        ASSERT_TRUE(created.isRight());
        // One item in every case: the shared item with count 10 comes back as a single item with
        // that count, not as ten items.
        ASSERT_EQ(created.right().size(), 1);
        EXPECT_EQ(created.right().first().itemId, c.createdCode);
        EXPECT_EQ(created.right().first().instancesType, c.instancesType);
        EXPECT_EQ(created.right().first().count, c.count);
    }
}

TEST_F(ItemUseCasesTest, CreateFromCreationStateLinksTheTagsAndRecordsEachItem)
{
    const CreateItemsFromCreationState create(itemsLabels, tracker);
    // The helper's single empty code is replaced by three slots with the middle one empty. A count
    // of 3 does not force three items: only S-1 and S-3 are created.
    ItemCreationState state = form("Screws", "", {"red"}).copyWith(
        {.itemCreationType = ItemCreationType::multiple, .itemInstancesType = ItemInstancesType::independent,
         .itemIds = QStringList{"S-1", "", "S-3"}, .count = 3});
    const auto created = await(create.call(state).run());
    ASSERT_TRUE(created.isRight());
    ASSERT_EQ(created.right().size(), 2);
    // Index 1 is the item for S-3. Checking the second item shows that the tag is linked to more
    // than the first one.
    EXPECT_EQ(firstValue(itemsLabels->watchTagsForItem(created.right()[1].id)).size(), 1);
    EXPECT_EQ(awaitEntries(2).size(), 2);
}

TEST_F(ItemUseCasesTest, CreateFromAStateWithoutItemsFailsInsteadOfReportingSuccess)
{
    const CreateItemsFromCreationState create(itemsLabels, tracker);
    // Valid name, but the only code slot is empty: nothing to create. Then a draft that fails
    // validation. Both fail the task (the call itself does not throw) with the StateError inside.
    for (const ItemCreationState &state : {form("Screws", ""), form("X", "X1")}) {
        const auto result = await(create.call(state).run());
        ASSERT_TRUE(result.isLeft());
        // The cast gives null for any other kind of failure, so it is asserted before the error
        // inside is read.
        const auto failure = std::dynamic_pointer_cast<const RepositoryDatabaseError>(result.left());
        ASSERT_NE(failure, nullptr);
        // The original exception travels inside the repository error as an exception pointer.
        // Rethrowing it is the way to check its type.
        EXPECT_THROW(std::rethrow_exception(failure->error().exception()), StateError);
    }
    EXPECT_FALSE(trackerCalled());
    // Only the four seeded items are there: neither failed call left an item behind.
    EXPECT_EQ(firstValue(repository->watchItems()).size(), 4);
}

TEST_F(ItemUseCasesTest, WatchItemsLogsEachEmission)
{
    const WatchItems watch(repository, useCaseLogger());
    // firstValue() subscribes and takes the first emission, which accounts for both log lines
    // below: one for the subscription, one for the list received. "(no filter)" appears because
    // call() is given no filter.
    EXPECT_EQ(firstValue(watch.call()).size(), 4);
    EXPECT_TRUE(logLines().contains("Watch items subscribed"));
    EXPECT_TRUE(logLines().contains("Received 4 items (no filter)"));
}

using SyncedWithoutOrganizationTest = SyncedWithoutOrganization<ItemUseCasesTest>;

TEST_F(SyncedWithoutOrganizationTest, WritesPassTheRepositoryFailureOnAndRecordNothing)
{
    // This item is never stored, as its creation fails first. The update and the deletion must
    // still report the missing organization, not a missing item.
    const Item nails = item("n", "Nails", 3, "NA1");
    // A generic lambda, because the use cases have different types on the right side of their
    // results.
    const auto isOrganizationMissing = [](const auto &result) {
        return result.isLeft() && std::dynamic_pointer_cast<const OrganizationNotFoundError>(result.left()) != nullptr;
    };
    EXPECT_TRUE(isOrganizationMissing(await(CreateItem(repository, tracker, useCaseLogger(), [] { return std::optional<QString>(); })
                                                .call(nails).run())));
    EXPECT_TRUE(isOrganizationMissing(await(UpdateItem(repository, tracker, useCaseLogger()).call(nails, nails).run())));
    EXPECT_TRUE(isOrganizationMissing(await(BulkDeleteItems(repository, tracker, useCaseLogger()).call({nails}).run())));
    EXPECT_TRUE(isOrganizationMissing(await(CreateItemsFromCreationState(itemsLabels, tracker).call(form("Nails", "NA1")).run())));
    EXPECT_FALSE(trackerCalled());
}

// In synced mode the organisation check settles on a database thread; the recording still reads
// the signed-in user from the settings on the main thread (the settings refuse any other).
using SyncedWithOrganizationTest = SyncedWithOrganization<ItemUseCasesTest>;

TEST_F(SyncedWithOrganizationTest, WritesAreRecordedByTheSignedInUser)
{
    const Item nails = item("n", "Nails", 3, "NA1");
    ASSERT_TRUE(await(CreateItem(repository, tracker, useCaseLogger(), [] { return std::optional<QString>(); }).call(nails).run()).isRight());
    // Read back from the repository, so the update below compares against the row as it was
    // stored.
    const Item created = stored("n");
    ASSERT_TRUE(await(UpdateItem(repository, tracker, useCaseLogger()).call(created.copyWith({.count = 4}), created).run()).isRight());
    ASSERT_TRUE(await(DeleteItem(repository, itemsLabels, tracker, useCaseLogger()).call("n").run()).isRight());
    ASSERT_TRUE(await(CreateItemsFromCreationState(itemsLabels, tracker).call(form("Screws", "SC1")).run()).isRight());
    // Four writes but three entries: the clock stands within the merge window, so the change of
    // count from 3 to 4 goes into the entry that created item n.
    awaitEntries(3);
    // Read with plain SQL to get at the user and organization columns. rowid settles the order of
    // entries with the same createdAt.
    const auto rows = await(database->getAll(QStringLiteral("SELECT modificationType, userId, userName, organizationId FROM changelog "
                                                             "ORDER BY createdAt, rowid")));
    QStringList recorded;
    for (const auto &row : rows)
        recorded.append(QStringList{row.at(0).toString(), row.at(1).toString(), row.at(2).toString(), row.at(3).toString()}.join(u' '));
    // The update merged into the creation entry.
    EXPECT_EQ(recorded, (QStringList{"create user-1 Ann org-1", "delete user-1 Ann org-1", "create user-1 Ann org-1"}));
}

TEST(RestoreItemToCreationTest, ReadsTheOldValuesOfADeletionEntry)
{
    // A value with an old side and no new side, as a deletion records it.
    const auto old = [](const char *text) { return ChangeValue{QString::fromLatin1(text), std::nullopt}; };
    const auto restore = [](ChangeData data) {
        Changelog entry;
        entry.data = std::move(data);
        return RestoreItemToCreation().call(ChangelogWithRelatedData{.changelog = entry});
    };

    // The name has only a new value here, as in a creation entry. Restoring needs an old name, so
    // there is no form; the next line has no name at all.
    EXPECT_EQ(restore({{"name", ChangeValue{std::nullopt, QString("Nails")}}}), std::nullopt);
    EXPECT_EQ(restore({{"count", old("3")}}), std::nullopt);

    // Unreadable values do not stop the restore: the count "abc" falls back to 1 and the date
    // "soon" to none, while the name, the type and the code are kept.
    const auto nails = restore({{"name", old("Nails")}, {"count", old("abc")}, {"instancesType", old("shared")}, {"itemId", old("NA1")},
                                {"expirationDate", old("soon")}, {"labelIds", old("[]")}});
    ASSERT_TRUE(nails.has_value());
    EXPECT_EQ(nails->count, 1);
    EXPECT_EQ(nails->itemInstancesType, ItemInstancesType::shared);
    EXPECT_EQ(nails->itemDraft.instancesType, ItemInstancesType::shared);
    EXPECT_EQ(nails->itemDraft.expirationDate, std::nullopt);
    EXPECT_EQ(nails->itemDraft.itemId, "NA1");
    // A shared entry stands for several pieces.
    EXPECT_EQ(nails->itemCreationType, ItemCreationType::multiple);
    EXPECT_EQ(nails->itemIdEnteringType, ItemIdEnteringType::manual);
    EXPECT_TRUE(nails->tagIds.isEmpty());
    EXPECT_EQ(nails->itemIds, QStringList{"NA1"});

    // "bundle" is no known instances type and falls back to independent. Without an "itemId" the
    // list of codes stays empty.
    const auto other = restore({{"name", old("Nails")}, {"count", old("7")}, {"instancesType", old("bundle")},
                                {"expirationDate", old("2026-03-10T22:00:00.000Z")}});
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(other->count, 7);
    EXPECT_EQ(other->itemInstancesType, ItemInstancesType::independent);
    EXPECT_EQ(other->itemDraft.expirationDate, DateTime::fromUtcParts(2026, 3, 10, 22));
    // A count of 7 does not mean seven items: an independent entry is restored as one item with
    // count 7.
    EXPECT_EQ(other->itemCreationType, ItemCreationType::one);
    EXPECT_TRUE(other->itemIds.isEmpty()) << "no code recorded, none entered";
}

// Only resolved tags come back: ids of tags deleted since are not restored as raw ids.
TEST(RestoreItemToCreationTest, TakesOnlyTheResolvedOldTags)
{
    Changelog entry;
    // The raw ids x and y deliberately differ from the resolved tag t1, so the result shows which
    // of the two was used: none without oldTags, t1 with it.
    entry.data = ChangeData{{"name", ChangeValue{QString("Nails"), std::nullopt}}, {"labelIds", ChangeValue{QString("[x, y]"), std::nullopt}}};
    Label tag;
    tag.id = "t1";
    EXPECT_EQ(RestoreItemToCreation().call(ChangelogWithRelatedData{.changelog = entry})->tagIds, QStringList{});
    EXPECT_EQ(RestoreItemToCreation().call(ChangelogWithRelatedData{.changelog = entry, .oldTags = QList<Label>{tag}})->tagIds,
              QStringList{"t1"});
}

} // namespace
