/*
 * Exercises the items repository over the register fixture, whose four items a, b, c and d have
 * known counts, labels and dates. Tests change rows through the repository or with raw SQL, then
 * read a watch's first value and often compare just the ids in order. A table covers filters,
 * sorts and searches; the tests after it cover dates as instants, large integers, watches that
 * emit again, writes and the bounds of the organisation. The current time is fixed, so presets
 * such as "today" do not depend on the day of the run.
 */
#include "register_fixture.h"

using namespace tovrik;
using namespace testsupport;
using foundation::DateTime;

namespace {

using ItemsRepositoryTest = RegisterFixture;

// One row of the table below. The name is printed when the case fails, and expected holds the ids
// in the order the watch must list them.
struct FilterCase {
    const char *name;
    ItemsFilter filter;
    QStringList expected;
};

// "Now" is 2026-03-10 12:00 local (see the fixture for the dates of a, b, c and d).
TEST_F(ItemsRepositoryTest, FiltersGiveTheExpectedItemsInOrder)
{
    // The base of many cases. With the sort fixed to names ascending, which gives a, b, c, d, a
    // case that adds one condition differs by which items pass.
    const auto byName = ItemsFilter{.sortBy = ItemSortField::name, .descending = false};
    const auto local = [](int year, int month, int day) { return DateTime::fromLocalParts(year, month, day); };
    // Counts rise from a to d: a has 0, b passes the bound of 5 but not 3, c passes 10 and d does
    // not. Items without a value come last in either direction: a has no expiration date and ends
    // both c, b, d and d, b, c. The "not in this period" presets also take items that have no such
    // date at all. In a search, rank can go before the name sort: "kitchen" gives d before b.
    const QList<FilterCase> cases{
        {"created descending", ItemsFilter{.sortBy = ItemSortField::createdAt}, {"d", "c", "b", "a"}},
        {"location subtree", byName.copyWith({.locationIds = QStringList{"home"}}), {"a", "b"}},
        {"location without descendants", byName.copyWith({.locationIds = QStringList{"home"}, .includeDescendants = false}), {"a"}},
        {"unknown label still matches itself", byName.copyWith({.locationIds = QStringList{"gone"}}), {}},
        {"either tag", byName.copyWith({.tagIds = QStringList{"red", "blue"}}), {"a", "c"}},
        {"count zero", byName.copyWith({.countPreset = CountFilterPreset::zero}), {"a"}},
        {"low stock", byName.copyWith({.countPreset = CountFilterPreset::lowStock}), {"a"}},
        {"below five includes five", byName.copyWith({.countPreset = CountFilterPreset::belowFive}), {"a", "b"}},
        {"below ten includes ten", byName.copyWith({.countPreset = CountFilterPreset::belowTen}), {"a", "b", "c"}},
        {"custom max only", byName.copyWith({.maxCount = 3, .countPreset = CountFilterPreset::custom}), {"a"}},
        {"shared instances", byName.copyWith({.instancesTypes = QList<ItemInstancesType>{ItemInstancesType::shared}}), {"c"}},
        {"codes", byName.copyWith({.itemIds = QStringList{"CD34", "EF56"}}), {"b", "c"}},
        // Expiration: b and c expire later today, d in two days.
        {"expired includes the rest of today", byName.copyWith({.expirationPreset = ExpirationFilterPreset::expired}), {"b", "c"}},
        {"expiring this week", byName.copyWith({.expirationPreset = ExpirationFilterPreset::thisWeek}), {"b", "c", "d"}},
        {"expiring after a custom date", byName.copyWith({.expiringAfter = local(2026, 3, 11), .expirationPreset = ExpirationFilterPreset::custom}),
         {"d"}},
        // Check-ins: b today, c on January 5th, a and d never.
        {"unverified", byName.copyWith({.verificationPreset = VerificationFilterPreset::unverified}), {"a", "d"}},
        {"verified today", byName.copyWith({.verificationPreset = VerificationFilterPreset::verifiedToday}), {"b"}},
        {"verified in the last 3 months", byName.copyWith({.verificationPreset = VerificationFilterPreset::verifiedLast3Months}), {"b", "c"}},
        {"not verified in 3 months includes never checked",
         byName.copyWith({.verificationPreset = VerificationFilterPreset::notVerifiedLast3Months}), {"a", "d"}},
        {"custom check-in bound covers its whole day",
         byName.copyWith({.lastCheckinBefore = local(2026, 1, 5), .verificationPreset = VerificationFilterPreset::custom}), {"c"}},
        // Updates: a today, b yesterday, c five days ago, d in January.
        {"modified today", byName.copyWith({.lastModifiedPreset = LastModifiedFilterPreset::today}), {"a"}},
        {"modified yesterday", byName.copyWith({.lastModifiedPreset = LastModifiedFilterPreset::yesterday}), {"b"}},
        {"modified this week", byName.copyWith({.lastModifiedPreset = LastModifiedFilterPreset::thisWeek}), {"a", "b", "c"}},
        // Creation: d today, c on March 1st, b in January, a last year.
        {"created today", byName.copyWith({.createdPreset = CreatedFilterPreset::today}), {"d"}},
        {"created this month", byName.copyWith({.createdPreset = CreatedFilterPreset::thisMonth}), {"c", "d"}},
        {"created in the last 3 months", byName.copyWith({.createdPreset = CreatedFilterPreset::last3Months}), {"b", "c", "d"}},
        // Printing: b yesterday, d in January.
        {"never printed", byName.copyWith({.lastPrintedPreset = LastPrintedFilterPreset::neverPrinted}), {"a", "c"}},
        {"printed this week", byName.copyWith({.lastPrintedPreset = LastPrintedFilterPreset::printedThisWeek}), {"b"}},
        {"printed in the last 3 months", byName.copyWith({.lastPrintedPreset = LastPrintedFilterPreset::printedLast3Months}), {"b", "d"}},
        {"not printed this week includes never printed",
         byName.copyWith({.lastPrintedPreset = LastPrintedFilterPreset::notPrintedThisWeek}), {"a", "c", "d"}},
        // Sorting.
        {"expiration descending, empty last, instants not text",
         ItemsFilter{.sortBy = ItemSortField::expirationDate, .descending = true}, {"d", "b", "c", "a"}},
        {"expiration ascending, empty last", ItemsFilter{.sortBy = ItemSortField::expirationDate, .descending = false}, {"c", "b", "d", "a"}},
        {"count descending", ItemsFilter{.sortBy = ItemSortField::count, .descending = true}, {"d", "c", "b", "a"}},
        {"created ascending", ItemsFilter{.sortBy = ItemSortField::createdAt, .descending = false}, {"a", "b", "c", "d"}},
        // a and d have no check-in: the id breaks the tie, in the sort's direction.
        {"checkin descending, empty last", ItemsFilter{.sortBy = ItemSortField::lastCheckinDate, .descending = true}, {"b", "c", "d", "a"}},
        {"updated descending (the default)", ItemsFilter{}, {"a", "b", "c", "d"}},
        {"updated ascending", ItemsFilter{.sortBy = ItemSortField::updatedAt, .descending = false}, {"d", "c", "b", "a"}},
        // Full-text search.
        {"search a location name finds its subtree, direct placement first", byName.copyWith({.searchQuery = QString("home")}), {"a", "b"}},
        {"own text ranks before a matching label", byName.copyWith({.searchQuery = QString("kitchen")}), {"d", "b"}},
        {"the first term ranks, the second narrows", byName.copyWith({.searchQuery = QString("kitchen drill")}), {"d", "b"}},
        {"search by own text", byName.copyWith({.searchQuery = QString("drill")}), {"b", "d"}},
        {"search with a preset", byName.copyWith({.searchQuery = QString("drill"), .verificationPreset = VerificationFilterPreset::verifiedToday}),
         {"b"}},
        {"label search with a preset", byName.copyWith({.searchQuery = QString("kitchen"), .verificationPreset = VerificationFilterPreset::verifiedToday}),
         {"b"}},
        {"search sorted by update", ItemsFilter{.searchQuery = QString("drill"), .sortBy = ItemSortField::updatedAt, .descending = false},
         {"d", "b"}},
        {"two terms must both match", byName.copyWith({.searchQuery = QString("Drill AND bits")}), {"d"}},
        {"code top-up after full-text results", byName.copyWith({.searchQuery = QString("ab"), .countPreset = CountFilterPreset::zero}), {"a", "d"}},
        {"operator word alone: only the top-up", byName.copyWith({.searchQuery = QString("NOT")}), {}},
        {"quotes and hyphens are blanks", byName.copyWith({.searchQuery = QString("\"drill\"-bits")}), {"d"}},
    };
    // Each case opens a fresh watch and takes its first list. EXPECT lets the remaining cases run
    // after one has failed.
    for (const auto &c : cases)
        EXPECT_EQ(ids(firstValue(repository->watchItems(c.filter))), c.expected) << c.name;
}

// Pasted and typed search texts: symbols between words are no terms of their own, and any white
// space separates words.
TEST_F(ItemsRepositoryTest, SearchTermsAreWordsSeparatedByAnyWhiteSpace)
{
    ASSERT_TRUE(testsupport::await(repository->createItems({item("s", "Salt & pepper shaker", 1, "SP1"), item("v", "Vrtačka Drill 18V", 1, "VD1")})
                                       .run())
                    .isRight());
    const auto search = [this](const QString &text) {
        return ids(firstValue(repository->watchItems(ItemsFilter{.searchQuery = text, .sortBy = ItemSortField::name, .descending = false})));
    };
    EXPECT_EQ(search("Salt & pepper"), QStringList{"s"});
    EXPECT_EQ(search("pepper / salt"), QStringList{"s"});
    // Terms match the beginnings of words: "Vrt" finds "Vrtačka" and "Dri" finds "Drill". Both
    // must match, which keeps out the fixture's drill items b and d.
    EXPECT_EQ(search("Vrt Dri"), QStringList{"v"});
    // U+00A0 is the no-break space and U+2003, in the next check, the em space. Splitting at ASCII
    // blanks alone would leave each text in one piece.
    EXPECT_EQ(search(QStringLiteral("Vrt\u00a0Dri")), QStringList{"v"});
    EXPECT_EQ(search(QStringLiteral("bits\u2003drill")), QStringList{"d"});
    // Nothing to search for: the search is ignored, as an empty one.
    EXPECT_EQ(search("& / ..."), (QStringList{"a", "b", "c", "d", "s", "v"}));
}

// An upper date bound takes in its whole day and nothing of the next: a value stored at the next
// local midnight stays out, although comparing instants at millisecond precision would round the
// bound's last microsecond up to exactly that midnight.
TEST_F(ItemsRepositoryTest, AnUpperDateBoundStopsBeforeTheNextMidnight)
{
    // March 6th 00:00 local is the first instant outside a bound of March 5th, whose last accepted
    // microsecond is 23:59:59.999999.
    const DateTime nextMidnight = DateTime::fromLocalParts(2026, 3, 6);
    sql("UPDATE items SET updatedAt = ? WHERE id = 'c'", {storedDate(nextMidnight)});
    // a and b were updated on March 10th and 9th and d in January, so c is the one item that
    // depends on the exact edge. With the bound a day later, c joins d.
    const auto filter = ItemsFilter{.sortBy = ItemSortField::name, .descending = false, .modifiedBefore = DateTime::fromLocalParts(2026, 3, 5),
                                    .lastModifiedPreset = LastModifiedFilterPreset::custom};
    EXPECT_EQ(ids(firstValue(repository->watchItems(filter))), QStringList{"d"});
    EXPECT_EQ(ids(firstValue(repository->watchItems(filter.copyWith({.modifiedBefore = DateTime::fromLocalParts(2026, 3, 6)})))),
              (QStringList{"c", "d"}));
}

// Every stored form the reader takes ("Z", no zone, "+HH:MM", "+HHMM", "+HH") is filtered and sorted
// by its instant, to the microsecond: nothing drops out for its form, and nothing is rounded into
// the next day or into a tie.
TEST_F(ItemsRepositoryTest, StoredDatesCompareAsInstantsToTheMicrosecond)
{
    // In UTC, a becomes 22:59:59.999999 and b, below, 23:00:00 on March 9th; c becomes 00:00 on
    // the 5th and d 11:00 on the 8th.
    sql("UPDATE items SET updatedAt = '2026-03-09T23:59:59.999999 +01:00' WHERE id = 'a'");
    sql("UPDATE items SET updatedAt = '2026-03-10T00:00:00.000 +0100' WHERE id = 'b'"); // 1 µs after a
    sql("UPDATE items SET updatedAt = '2026-03-05T01:00:00.000 +01' WHERE id = 'c'");
    sql("UPDATE items SET updatedAt = '2026-03-08T12:00:00.000 +0100' WHERE id = 'd'");
    const auto updated = [this](LastModifiedFilterPreset preset, bool descending) {
        return ids(firstValue(repository->watchItems(ItemsFilter{.sortBy = ItemSortField::updatedAt, .descending = descending,
                                                                 .lastModifiedPreset = preset})));
    };
    // From new to old: b, then a one microsecond behind it, then d and c. Rounded to milliseconds,
    // a and b would tie and the time could not decide.
    EXPECT_EQ(updated(LastModifiedFilterPreset::none, true), (QStringList{"b", "a", "d", "c"}));
    EXPECT_EQ(updated(LastModifiedFilterPreset::none, false), (QStringList{"c", "d", "a", "b"}));
    // Today is March 10th local time. b lies exactly on its first instant and counts, while a is
    // one microsecond too early.
    EXPECT_EQ(updated(LastModifiedFilterPreset::today, true), QStringList{"b"});
    EXPECT_EQ(updated(LastModifiedFilterPreset::thisMonth, true), (QStringList{"b", "a", "d", "c"}));
    // The full-text path sorts the same way.
    EXPECT_EQ(ids(firstValue(repository->watchItems(ItemsFilter{.searchQuery = QString("drill"), .sortBy = ItemSortField::updatedAt}))),
              (QStringList{"b", "d"}));
    const auto instant = [this](const QString &stored) {
        return testsupport::await(database->get(QStringLiteral("SELECT instant_micros(?)"), {stored})).at(0);
    };
    // Midnight at +0100 is 23:00 UTC on the day before, so this text and the next name the same
    // instant: 1773097200 seconds after the start of 1970, in microseconds.
    EXPECT_EQ(instant("2026-03-10T00:00:00.000 +0100"), QVariant(qint64(1773097200000000)));
    EXPECT_EQ(instant("2026-03-09T23:00:00Z"), QVariant(qint64(1773097200000000)));
    // A text without a zone is read as UTC, not as local time, and its sixth decimal is kept: the
    // result is one microsecond more than above.
    EXPECT_EQ(instant("2026-03-09T23:00:00.000001"), QVariant(qint64(1773097200000001)));
    // A text that is no date gives null, not zero and not a failed query.
    EXPECT_TRUE(instant("yesterday").isNull());
}

// Counts synced from other clients may exceed 32 bits: they read back, filter and write back as
// stored, never wrapped.
TEST_F(ItemsRepositoryTest, StoredIntegersBeyond32BitsReadBackUnchanged)
{
    // A signed 32-bit integer ends at 2147483647. Cut to 32 bits, 3000000000 would become
    // -1294967296, and 4294967297, which is 2^32 + 1, would become 1.
    sql("UPDATE items SET count = 3000000000, lastPrintedCount = 4294967297 WHERE id = 'a'");
    const Item a = firstValue(repository->watchItem("a")).value();
    EXPECT_EQ(a.count, 3'000'000'000LL);
    EXPECT_EQ(a.lastPrintedCount, 4'294'967'297LL);
    // A wrapped count would be negative and miss the minimum of 11. ItemsFilter sorts descending
    // unless told otherwise, so a comes before d.
    EXPECT_EQ(ids(firstValue(repository->watchItems(ItemsFilter{.minCount = 11, .sortBy = ItemSortField::count,
                                                                .countPreset = CountFilterPreset::custom}))),
              (QStringList{"a", "d"}));
    // Just the name changes, yet the item object carries both large numbers back into the write,
    // so they have to survive that direction too.
    ASSERT_TRUE(testsupport::await(repository->updateItem(a.copyWith({.name = QString("Apples")})).run()).isRight());
    const Item written = firstValue(repository->watchItem("a")).value();
    EXPECT_EQ(written.count, 3'000'000'000LL);
    EXPECT_EQ(written.lastPrintedCount, 4'294'967'297LL);
}

TEST_F(ItemsRepositoryTest, AWatchReEmitsAfterAWriteAndDeleteRemovesLinks)
{
    QList<QList<Item>> emissions;
    QObject context;
    auto subscription = repository->watchItems().listen(&context, [&](const QList<Item> &v) { emissions.append(v); });
    // The first list has to arrive before the delete. Otherwise the watch might start on a
    // register already without a, and no second list would be due.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return emissions.size() == 1; }));
    ASSERT_TRUE(testsupport::await(repository->deleteItem("a").run()).isRight());
    // At least two, not exactly two: the deletion removes links as well as the item and may set
    // off more than one run.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return emissions.size() >= 2; }));
    // Without an argument the watch lists the newest creation first. A default ItemsFilter would
    // sort by update and give b, c, d instead.
    EXPECT_EQ(ids(emissions.last()), (QStringList{"d", "c", "b"}));
    // A write to the raw copy that the views do not show (the synced one in local-only mode)
    // re-runs the query too.
    const auto before = emissions.size();
    sql("INSERT INTO inactive_synced_items (id, name, count, instancesType, itemId, organizationId, createdAt, updatedAt) "
        "VALUES ('z', 'Zinc', 1, 'independent', 'Z1', '', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')");
    // A further list has to come although its content is the same: Zinc sits in the copy that the
    // views do not show.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return emissions.size() > before; }));
    EXPECT_EQ(ids(emissions.last()), (QStringList{"d", "c", "b"}));
    subscription.cancel();
    const auto links = testsupport::await(database->getAll("SELECT labelId FROM items_labels WHERE itemId = 'a'"));
    EXPECT_TRUE(links.isEmpty());
}

TEST_F(ItemsRepositoryTest, CreatedItemsCarryTheOrganisationAndUserAndADuplicateBatchStoresNothing)
{
    // The organisation "x" given here does not survive: the returned item carries the current
    // organisation and the current user.
    const auto created = testsupport::await(repository->createItem(item("e", "Eel", 1, "GH78").copyWith({.organizationId = QString("x")})).run());
    ASSERT_TRUE(created.isRight());
    EXPECT_EQ(created.right().organizationId, QString());
    EXPECT_EQ(created.right().lastModifiedByUserId, QString("user-1"));
    // f is new, while a exists already. f stands first and could have been written before a
    // failed, so its absence below shows that the batch is stored as a whole or not at all.
    const auto duplicate = testsupport::await(repository->createItems({item("f", "F", 1, "F1"), item("a", "A", 1, "A1")}).run());
    ASSERT_TRUE(duplicate.isLeft());
    EXPECT_TRUE(std::dynamic_pointer_cast<const RepositoryDatabaseError>(duplicate.left()));
    EXPECT_FALSE(firstValue(repository->watchItem("f")).has_value());
}

TEST_F(ItemsRepositoryTest, UpdatesStoreEveryColumnAndTheUpdateTime)
{
    const auto now = FixedClock().now().microsecondsSinceEpoch();
    const Item banana = firstValue(repository->watchItem("b")).value();
    // copyWith tells a field left out from one set to nothing: the empty optional clears
    // locationId, while typeId, not mentioned, stays "tools". The user "someone" is replaced by
    // the current user, as the checks below show.
    const auto updated = testsupport::await(repository->updateItem(banana.copyWith({.name = QString("Plantain"),
                                                                                   .locationId = std::optional<QString>(),
                                                                                   .lastModifiedByUserId = QString("someone")})).run());
    ASSERT_TRUE(updated.isRight());
    EXPECT_EQ(updated.right().updatedAt.microsecondsSinceEpoch(), now);
    // Read again through a watch, since the returned item alone would not prove what was stored.
    const Item stored = firstValue(repository->watchItem("b")).value();
    EXPECT_EQ(stored.name, QString("Plantain"));
    EXPECT_FALSE(stored.locationId.has_value());
    EXPECT_EQ(stored.typeId, QString("tools"));
    EXPECT_EQ(stored.lastModifiedByUserId, QString("user-1"));
    EXPECT_EQ(stored.updatedAt.microsecondsSinceEpoch(), now);

    const Item apple = firstValue(repository->watchItem("a")).value();
    const auto bulk = testsupport::await(repository->bulkUpdateItems({apple.copyWith({.name = QString("Green apple")})}).run());
    ASSERT_TRUE(bulk.isRight());
    const Item storedApple = firstValue(repository->watchItem("a")).value();
    EXPECT_EQ(storedApple.name, QString("Green apple"));
    EXPECT_EQ(storedApple.updatedAt.microsecondsSinceEpoch(), now);
    EXPECT_EQ(bulk.right().first().updatedAt.microsecondsSinceEpoch(), now);

    // An item of another organisation is left as it is, and the update still succeeds.
    sql("UPDATE items SET organizationId = 'other' WHERE id = 'c'");
    // Success alone does not tell whether a row changed, so the name is then read from the table,
    // where it is still "Cherry".
    EXPECT_TRUE(testsupport::await(repository->updateItem(item("c", "Renamed", 1, "EF56")).run()).isRight());
    EXPECT_EQ(testsupport::await(database->getAll("SELECT name FROM items WHERE id = 'c'")).first()["name"], QVariant("Cherry"));
}

// Links, look-ups and deletions touch only rows of the current organisation ('' in local-only mode).
TEST_F(ItemsRepositoryTest, LinksAndLookUpsStayInTheOrganisation)
{
    // This and the next two statements plant data of another organisation: a label, a link from
    // item a to it, and a location for item d that names it.
    sql("INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, organizationId, createdAt, updatedAt) "
        "VALUES ('foreign', 'tag', 0, '#ff000000', 'Foreign', 'other', '', '')");
    sql("INSERT INTO items_labels (id, itemId, labelId, organizationId, createdAt, updatedAt) VALUES ('lx', 'a', 'foreign', 'other', '', '')");
    sql("UPDATE items SET locationId = 'foreign' WHERE id = 'd'");
    // The link just added would make three. The two tags of a's own organisation are counted and
    // the foreign one is not.
    EXPECT_EQ(testsupport::await(itemsLabels->getTagsForItems({"a"})).value("a").size(), 2);
    const auto d = firstValue(itemsLabels->watchItemWithLabels("d"));
    // The item itself is still found. Its location names a label of the other organisation and is
    // left empty, which does not hide the item.
    ASSERT_TRUE(d.has_value());
    EXPECT_FALSE(d->location.has_value());
    // Setting a's tags and then deleting a both work on its links, and neither may touch the
    // foreign one.
    ASSERT_TRUE(testsupport::await(itemsLabels->bulkSetItemTags({"a"}, {"red"}).run()).isRight());
    ASSERT_TRUE(testsupport::await(repository->bulkDeleteItems({"a"}).run()).isRight());
    // The row left is lx, the link of the other organisation; a's own links went with the item.
    EXPECT_EQ(testsupport::await(database->getAll("SELECT id FROM items_labels WHERE itemId = 'a'")).size(), 1);
}

// Sync mode with no organisation chosen; apart from the mode, the fixture stays as it is.
class SyncedWithoutOrganization : public RegisterFixture {
protected:
    bool syncEnabled() const override { return true; }
};

TEST_F(SyncedWithoutOrganization, WritesAreRefusedAndReadsGiveOneEmptyResult)
{
    const auto result = testsupport::await(repository->createItem(item("a", "A", 1, "A1")).run());
    ASSERT_TRUE(result.isLeft());
    EXPECT_TRUE(std::dynamic_pointer_cast<const OrganizationNotFoundError>(result.left()));
    // An empty batch has nothing to refuse and succeeds without an organisation.
    EXPECT_TRUE(testsupport::await(repository->createItems({}).run()).isRight());
    bool done = false;
    QList<QList<Item>> emissions;
    QObject context;
    // The empty third argument leaves errors without a handler, and the last callback reports the
    // end of the stream. Waiting for that end, and not for the first value, lets the test show
    // that exactly one list came.
    repository->watchItems().listen(&context, [&](const QList<Item> &v) { emissions.append(v); }, {}, [&] { done = true; });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return done; }));
    ASSERT_EQ(emissions.size(), 1);
    EXPECT_TRUE(emissions.first().isEmpty());
}

} // namespace
