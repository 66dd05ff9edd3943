// The windowed reader of the items-with-labels repository against its whole-list stream, over a
// register made by the items benchmarks' generator (3,000 items here rather than 100,000).

#include "generated_register_fixture.h"

#include "tovrik/infrastructure/database/item_name_keys.h"
#include "tovrik/infrastructure/database/step_budget.h"

#include <QRegularExpression>

using namespace tovrik;
using namespace testsupport;

namespace {

class ItemsWindowReaderTest : public GeneratedRegisterFixture {
protected:
    void SetUp() override
    {
        RegisterFixture::SetUp();
        useGeneratedRegister(kGenerated);
    }
    static constexpr int kGenerated = 3000;

    // The side a search in a place started from since the history was cleared, as its log line names it.
    QString startedFrom() const
    {
        static const QRegularExpression line(QStringLiteral("^ItemsRepository.firstPage: Starting from (.+) \\(\\d+\\)$"));
        QString side;
        for (const foundation::LogRecord &record : logger->history())
            if (const auto match = line.match(record.message); match.hasMatch())
                side = match.captured(1);
        return side;
    }

    QStringList wholeIds(const std::optional<ItemsFilter> &filter)
    {
        QStringList result;
        for (const ItemWithLabels &item : firstOf(itemsLabels->watchItemsWithLabels(filter)))
            result.append(item.item.id);
        return result;
    }
};

TEST_F(ItemsWindowReaderTest, WindowedListEqualsTheWholeListForFiltersSortsAndSearches)
{
    const auto sorted = [](ItemSortField field, bool descending) { return ItemsFilter{.sortBy = field, .descending = descending}; };
    const QList<std::pair<const char *, std::optional<ItemsFilter>>> cases{
        {"no filter", std::nullopt},
        {"default filter", ItemsFilter{}},
        {"name ascending", sorted(ItemSortField::name, false)},
        {"count descending", sorted(ItemSortField::count, true)},
        {"expiration ascending, empty dates last", sorted(ItemSortField::expirationDate, false)},
        {"updated descending (mixed stored forms)", sorted(ItemSortField::updatedAt, true)},
        {"building subtree by name", sorted(ItemSortField::name, false).copyWith({.locationIds = QStringList{"b3"}})},
        {"type and tag", ItemsFilter{.typeIds = QStringList{"t4"}, .tagIds = QStringList{"g4", "g14"}}},
        {"count range", ItemsFilter{.minCount = 3, .maxCount = 5, .countPreset = CountFilterPreset::custom}},
        {"search by words", ItemsFilter{.searchQuery = QStringLiteral("drill hammer")}},
        {"search a word and a label term", ItemsFilter{.searchQuery = QStringLiteral("drill 3")}},
        {"search by name, sorted by count", sorted(ItemSortField::count, true).copyWith({.searchQuery = QStringLiteral("lamp")})},
        {"search a code part (with the code top-up)", ItemsFilter{.searchQuery = QStringLiteral("C01")}},
        {"search within a location", ItemsFilter{.searchQuery = QStringLiteral("paper"), .locationIds = QStringList{"b1r2"}}},
        {"nothing found", ItemsFilter{.searchQuery = QStringLiteral("nosuchword")}},
    };
    for (const auto &[name, filter] : cases) {
        const QStringList whole = wholeIds(filter);
        const QStringList windowed = firstOf(itemsLabels->watchItemIds(filter));
        EXPECT_EQ(windowed, whole) << name;
        EXPECT_EQ(QSet<QString>(windowed.cbegin(), windowed.cend()).size(), windowed.size()) << name << ": each id once";
    }
    // Sanity: the cases cover long and short results.
    EXPECT_EQ(wholeIds(ItemsFilter{}).size(), kGenerated);
    EXPECT_GT(wholeIds(ItemsFilter{.searchQuery = QStringLiteral("drill 3")}).size(), 20);
}

// The page read ahead of the whole list is its start, for every sort in both directions (the
// register's update times tie by thousands), a subtree, a filter whose page runs past the dated
// items into the undated ones, and explicit ids (searches: items_search_statement_test).
TEST_F(ItemsWindowReaderTest, TheFirstPageIsTheStartOfTheWholeList)
{
    const auto sorted = [](ItemSortField field, bool descending) { return ItemsFilter{.sortBy = field, .descending = descending}; };
    QList<std::pair<QString, std::optional<ItemsFilter>>> cases{{"no filter", std::nullopt}};
    for (const ItemSortField field : {ItemSortField::updatedAt, ItemSortField::createdAt, ItemSortField::expirationDate,
                                      ItemSortField::lastCheckinDate, ItemSortField::count, ItemSortField::name})
        for (const bool descending : {true, false})
            cases.append({QStringLiteral("%1 %2").arg(int(field)).arg(descending), sorted(field, descending)});
    cases.append({"building subtree", ItemsFilter{.locationIds = QStringList{"b3"}, .includeDescendants = true}});
    cases.append({"one shelf by expiration, past the dated items",
                  sorted(ItemSortField::expirationDate, false).copyWith({.locationIds = QStringList{"b1r2s3", "b2r2s3", "b4r0s1"}})});
    cases.append({"tag by name", sorted(ItemSortField::name, false).copyWith({.tagIds = QStringList{"g7"}})});
    cases.append({"explicit ids", ItemsFilter{.ids = QStringList{bench::itemIdOf(5), bench::itemIdOf(2900), bench::itemIdOf(77)}}});
    for (const auto &[name, filter] : cases) {
        const std::optional<QStringList> page = awaitLarge(itemsLabels->firstItemIds(filter, 50));
        ASSERT_TRUE(page.has_value()) << name.toStdString();
        const QStringList whole = wholeIds(filter);
        EXPECT_EQ(*page, whole.mid(0, 50)) << name.toStdString();
        // Read with their rows, the leading ones as the reader of rows reads them.
        const std::optional<ItemsFirstPage> withRows = awaitLarge(itemsLabels->firstItems(filter, 50, 20));
        ASSERT_TRUE(withRows.has_value()) << name.toStdString();
        EXPECT_EQ(withRows->ids, *page) << name.toStdString();
        EXPECT_EQ(withRows->rows, awaitLarge(itemsLabels->getItemsWithLabelsByIds(page->mid(0, 20)))) << name.toStdString();
    }
}

// Each order's first page is a walk of that order's index that stops after the page: no sort of
// the register (the name order walks the items' name keys), locations each walking their own, and
// an ascending date's walk starts at the first dated item.
TEST_F(ItemsWindowReaderTest, TheFirstPageOfEachOrderWalksItsIndex)
{
    for (const ItemSortField field : {ItemSortField::updatedAt, ItemSortField::createdAt, ItemSortField::expirationDate,
                                      ItemSortField::lastCheckinDate, ItemSortField::count, ItemSortField::name})
        for (const bool descending : {true, false})
            for (const auto &filter : {ItemsFilter{.sortBy = field, .descending = descending},
                                       ItemsFilter{.locationIds = QStringList{"b3", "b3r1", "b3r1s2"}, .sortBy = field, .descending = descending}})
                for (const ItemsSqlQuery &query : itemsLabels->buildFirstPageQueries(filter, 50)) {
                    QString plan;
                    for (const auto &row : awaitLarge(database->getAll(QStringLiteral("EXPLAIN QUERY PLAN ") + query.sql, query.parameters)))
                        plan += row["detail"].toString() + u'\n';
                    EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE"))) << query.sql.toStdString() << "\n" << plan.toStdString();
                    EXPECT_TRUE(plan.contains(QStringLiteral("_order"))) << query.sql.toStdString() << "\n" << plan.toStdString();
                    // A location's walk is one of its own index.
                    EXPECT_EQ(plan.contains(QStringLiteral("_location_")), filter.locationIds.has_value())
                        << query.sql.toStdString() << "\n" << plan.toStdString();
                    // No walk steps through the undated items to reach the dated ones.
                    if (query.sql.contains(QStringLiteral("Instant >= ?"))) {
                        EXPECT_TRUE(plan.contains(QRegularExpression(QStringLiteral("SEARCH [^\n]*_order \\((<expr>=\\? AND )?<expr>>\\?\\)"))))
                            << query.sql.toStdString() << "\n" << plan.toStdString();
                    }
                }
}

// A subtree's page merges the walks of its locations, for every order both ways: a building's
// subtree (names all sorting late), and three shelves with one listed twice, a location without
// items and pages that end among the dated items or run past them into the undated ones. More
// locations than one compound statement takes walk the whole order instead.
TEST_F(ItemsWindowReaderTest, ASubtreesMergedWalksGiveTheStartOfTheWholeList)
{
    const QStringList building = *awaitLarge(itemsLabels->expandFilterHierarchically(
                                                 ItemsFilter{.locationIds = QStringList{"b3"}, .includeDescendants = true}))
                                      ->locationIds;
    ASSERT_EQ(building.size(), 61);
    QStringList everywhere;
    for (const auto &row : awaitLarge(database->getAll(QStringLiteral("SELECT id FROM labels WHERE type = 'location'"))))
        everywhere.append(row["id"].toString());
    ASSERT_GT(everywhere.size(), 500);
    const QList<std::pair<QStringList, int>> lists{{building, 50},
                                                   {{"b1r2s3", "b2r2s3", "b1r2s3", "nowhere", "b4r0s1"}, 7},
                                                   {{"b1r2s3", "b2r2s3", "b1r2s3", "nowhere", "b4r0s1"}, 50},
                                                   {everywhere, 50}};
    awaitLarge(refreshItemNameKeys(database));
    for (const ItemSortField field : {ItemSortField::updatedAt, ItemSortField::createdAt, ItemSortField::expirationDate,
                                      ItemSortField::lastCheckinDate, ItemSortField::count, ItemSortField::name})
        for (const bool descending : {true, false})
            for (const auto &[locations, rows] : lists) {
                const ItemsFilter filter{.locationIds = locations, .sortBy = field, .descending = descending};
                const QString name = QStringLiteral("order %1 %2, %3 locations, %4 rows").arg(int(field)).arg(descending).arg(locations.size()).arg(rows);
                QStringList page;
                for (const ItemsSqlQuery &query : itemsLabels->buildFirstPageQueries(filter, rows)) {
                    EXPECT_EQ(query.sql.contains(QStringLiteral(" UNION ALL ")), locations.size() <= 500) << name.toStdString();
                    for (const auto &row : awaitLarge(database->getAll(query.sql, query.parameters)))
                        if (page.size() < rows)
                            page.append(row["id"].toString());
                }
                EXPECT_EQ(page, wholeIds(filter).mid(0, rows)) << name.toStdString();
            }
}

// A search in a place starts from its smaller side, the items of its smallest label list or the
// word's full-text matches, and gives the same page as the whole list. The walk's bound is lowered
// as for a walk that runs long: none of these pages depends on a walk.
TEST_F(ItemsWindowReaderTest, ASearchInAPlaceStartsFromItsSmallerSide)
{
    itemsLabels->setWalkSteps(1000);
    const auto sorted = [](ItemSortField field, bool descending) { return ItemsFilter{.sortBy = field, .descending = descending}; };
    // "number" is in every description; the room holds 30 items, its shelf 6, the tag 100, the type 150.
    const ItemsFilter inRoom{.searchQuery = QStringLiteral("number"), .locationIds = QStringList{"b1r2"}};
    const QString locations = QStringLiteral("the locations' items"), text = QStringLiteral("the full-text matches");
    const QList<std::tuple<const char *, ItemsFilter, QString>> cases{
        {"a room", inRoom, locations},
        {"a room, by name", sorted(ItemSortField::name, false).copyWith({.searchQuery = inRoom.searchQuery, .locationIds = inRoom.locationIds}),
         locations},
        {"a room, by expiration ascending",
         sorted(ItemSortField::expirationDate, false).copyWith({.searchQuery = inRoom.searchQuery, .locationIds = inRoom.locationIds}), locations},
        {"a shelf", inRoom.copyWith({.locationIds = QStringList{"b1r2s3"}}), locations},
        {"a rare tag", ItemsFilter{.searchQuery = QStringLiteral("number"), .tagIds = QStringList{"g7"}}, QStringLiteral("the tags' items")},
        {"a type", ItemsFilter{.searchQuery = QStringLiteral("number"), .typeIds = QStringList{"t4"}}, QStringLiteral("the types' items")},
        {"a room and a tag none of its items has", inRoom.copyWith({.tagIds = QStringList{"g7"}}), locations},
        {"a label term too", inRoom.copyWith({.searchQuery = QStringLiteral("number 3")}), locations},
        {"ranked by a first term naming labels", ItemsFilter{.searchQuery = QStringLiteral("3 number"), .tagIds = QStringList{"g7"}},
         QStringLiteral("the tags' items")},
        {"full-text syntax in the word", inRoom.copyWith({.searchQuery = QStringLiteral("\"number\"* AND (NEAR: num-")}), locations},
        {"a place without items", inRoom.copyWith({.locationIds = QStringList{"nowhere"}}), locations},
        {"a room without items of its own", inRoom.copyWith({.includeDescendants = false}), locations},
        {"a rare word in a building", ItemsFilter{.searchQuery = QStringLiteral("2991"), .locationIds = QStringList{"b1"}}, text},
        {"a code part in a room, with the code top-up", inRoom.copyWith({.searchQuery = QStringLiteral("2B")}), text},
    };
    for (const auto &[name, filter, side] : cases) {
        const QStringList whole = wholeIds(filter);
        logger->clearHistory();
        EXPECT_EQ(awaitLarge(itemsLabels->firstItemIds(filter, 50)), std::optional(whole.mid(0, 50))) << name;
        EXPECT_EQ(startedFrom(), side) << name;
    }
    // Sanity: the cases find pages, short, full and empty.
    EXPECT_EQ(wholeIds(inRoom).size(), 30);
    EXPECT_GT(wholeIds(std::get<1>(cases.at(4))).size(), 50);
    EXPECT_TRUE(wholeIds(std::get<1>(cases.at(6))).isEmpty());
    EXPECT_EQ(wholeIds(std::get<1>(cases.at(9))), wholeIds(inRoom));
    EXPECT_EQ(wholeIds(std::get<1>(cases.at(12))), QStringList{bench::itemIdOf(2991)});
    EXPECT_GT(wholeIds(std::get<1>(cases.at(13))).size(), 10);
}

// A walk's bound: a statement that runs past it is interrupted, and the interruption is told apart
// from other failures; one within it, or any after the bound has gone, runs to its end.
TEST_F(ItemsWindowReaderTest, AStepBudgetInterruptsOnlyTheStatementsThatRunPastIt)
{
    const QString wholeScan = QStringLiteral("SELECT count(*) AS n FROM items WHERE description LIKE '%9%'");
    const auto outcome = testsupport::await(database->read([&](replivo::SqliteConnection &c) {
        QStringList seen;
        {
            const StepBudget budget(c, 5'000);
            seen << QString::number(c.execute(QStringLiteral("SELECT id FROM items ORDER BY updatedAtInstant DESC, id DESC LIMIT 5")).size());
            try {
                c.execute(QStringLiteral("SELECT nosuchcolumn FROM items"));
            } catch (const std::exception &error) {
                seen << (budget.ranOut(error) ? QStringLiteral("ran out") : QStringLiteral("other failure"));
            }
            try {
                c.execute(wholeScan);
                seen << QStringLiteral("scanned");
            } catch (const std::exception &error) {
                seen << (budget.ranOut(error) ? QStringLiteral("ran out") : QStringLiteral("other failure"));
            }
        }
        seen << c.execute(wholeScan).at(0)["n"].toString();
        return seen;
    }));
    int withNine = 0;
    for (int i = 0; i < kGenerated; ++i)
        withNine += QString::number(i).contains(u'9');
    EXPECT_EQ(outcome, (QStringList{"5", "other failure", "ran out", QString::number(withNine)}));
}

// The view's instant column, which the order indexes hold, against the program's own reading of a
// stored time, over the forms stored times take; what is no time is NULL (undated).
TEST_F(ItemsWindowReaderTest, TheInstantColumnAgreesWithTheProgramsReadingOfStoredTimes)
{
    const QStringList agreeing{"2026-06-01T10:00:00.000Z", "2026-06-01T10:00:00.123456Z", "2026-06-01T10:00:00.1234567Z",
                               "2026-06-01T10:00:00.5 +02:00", "2026-06-01T10:00:00.000 -01:30", "2026-06-01T10:00:00+05:45",
                               "2026-06-01T10:00:00", "2026-06-01 10:00:00.25", "2026-06-01T10:00", "1969-12-31T23:59:59.250Z",
                               "2026-06-01T10:00:00+0200", "2026-06-01T10:00:00.000 -0130", "2026-06-01T10:00:00.000 +01", "2026-06-01"};
    const QStringList unread{"now", "12345", "", "garbage"};
    int n = 0;
    for (const QString &text : agreeing + unread)
        sql(QStringLiteral("INSERT INTO items (id, name, count, instancesType, organizationId, updatedAt) VALUES (?, 'x', 1, 'independent', '', ?)"),
            {QStringLiteral("form-%1").arg(n++), text});
    n = 0;
    for (const QString &text : agreeing + unread) {
        const auto rows = awaitLarge(database->getAll(
            QStringLiteral("SELECT updatedAtInstant, instant_micros(updatedAt) FROM items WHERE id = ?"), {QStringLiteral("form-%1").arg(n++)}));
        ASSERT_EQ(rows.size(), 1);
        if (agreeing.contains(text))
            EXPECT_EQ(rows.at(0).at(0), rows.at(0).at(1)) << text.toStdString();
        else
            EXPECT_TRUE(rows.at(0).at(0).isNull()) << text.toStdString();
    }
}

TEST_F(ItemsWindowReaderTest, AWindowsRowsAreTheWholeListsRowsInItsOrder)
{
    const ItemsFilter byName{.searchQuery = QStringLiteral("cable"), .sortBy = ItemSortField::name, .descending = false};
    const QList<ItemWithLabels> whole = firstOf(itemsLabels->watchItemsWithLabels(byName));
    const QStringList ids = firstOf(itemsLabels->watchItemIds(byName));
    ASSERT_GT(ids.size(), 60);
    // A window from the middle, with an id that no longer exists inside it.
    QStringList window = ids.mid(40, 20);
    window.insert(5, QStringLiteral("gone"));
    const QList<ItemWithLabels> rows = awaitLarge(itemsLabels->getItemsWithLabelsByIds(window));
    EXPECT_EQ(rows, whole.mid(40, 20));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_TRUE(rows.first().location.has_value());
    EXPECT_EQ(rows.first().tags.size(), 1);
}

TEST_F(ItemsWindowReaderTest, AWriteToAnUnshownRowReReadsTheIdsInItsNewPlace)
{
    const ItemsFilter byName{.sortBy = ItemSortField::name, .descending = false};
    std::optional<QStringList> latest;
    QObject context;
    auto subscription = itemsLabels->watchItemIds(byName).listen(&context, [&](const QStringList &ids) { latest = ids; });
    ASSERT_TRUE(processEventsUntil([&] { return latest.has_value(); }, kLargeFixtureTimeoutMs));
    const QString last = latest->last();
    latest.reset();
    // Renamed to sort first: it moves from the end of the list to its top.
    sql(QStringLiteral("UPDATE items SET name = 'AAA first' WHERE id = ?"), {last});
    ASSERT_TRUE(processEventsUntil([&] { return latest.has_value() && latest->first() == last; }, kLargeFixtureTimeoutMs));
    EXPECT_EQ(latest->size(), kGenerated);
    // Deleted: it goes from the ids.
    sql(QStringLiteral("DELETE FROM items WHERE id = ?"), {last});
    ASSERT_TRUE(processEventsUntil([&] { return latest.has_value() && latest->size() == kGenerated - 1; }, kLargeFixtureTimeoutMs));
    EXPECT_FALSE(latest->contains(last));
    subscription.cancel();
}

} // namespace
