// The windowed reader of the items-with-labels repository against its whole-list stream, over a
// register made by the items benchmarks' generator (3,000 items here rather than 100,000).

#include "register_fixture.h"

#include "bench/bench_register.h"

using namespace tovrik;
using namespace testsupport;

namespace {

class ItemsWindowReaderTest : public RegisterFixture {
protected:
    void SetUp() override
    {
        RegisterFixture::SetUp();
        // The generated register in place of the fixture's four items.
        testsupport::await(database->writeTransaction([](replivo::SqliteConnection &c) {
            c.execute(QStringLiteral("DELETE FROM items_labels"));
            c.execute(QStringLiteral("DELETE FROM items"));
            c.execute(QStringLiteral("DELETE FROM labels"));
            bench::fillRegister(c, kGenerated);
        }));
    }
    static constexpr int kGenerated = 3000;

    QStringList wholeIds(const std::optional<ItemsFilter> &filter)
    {
        QStringList result;
        for (const ItemWithLabels &item : firstValue(itemsLabels->watchItemsWithLabels(filter)))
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
        const QStringList windowed = firstValue(itemsLabels->watchItemIds(filter));
        EXPECT_EQ(windowed, whole) << name;
        EXPECT_EQ(QSet<QString>(windowed.cbegin(), windowed.cend()).size(), windowed.size()) << name << ": each id once";
    }
    // Sanity: the cases cover long and short results.
    EXPECT_EQ(wholeIds(ItemsFilter{}).size(), kGenerated);
    EXPECT_GT(wholeIds(ItemsFilter{.searchQuery = QStringLiteral("drill 3")}).size(), 20);
}

TEST_F(ItemsWindowReaderTest, AWindowsRowsAreTheWholeListsRowsInItsOrder)
{
    const ItemsFilter byName{.searchQuery = QStringLiteral("cable"), .sortBy = ItemSortField::name, .descending = false};
    const QList<ItemWithLabels> whole = firstValue(itemsLabels->watchItemsWithLabels(byName));
    const QStringList ids = firstValue(itemsLabels->watchItemIds(byName));
    ASSERT_GT(ids.size(), 60);
    // A window from the middle, with an id that no longer exists inside it.
    QStringList window = ids.mid(40, 20);
    window.insert(5, QStringLiteral("gone"));
    const QList<ItemWithLabels> rows = testsupport::await(itemsLabels->getItemsWithLabelsByIds(window));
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
    ASSERT_TRUE(processEventsUntil([&] { return latest.has_value(); }));
    const QString last = latest->last();
    latest.reset();
    // Renamed to sort first: it moves from the end of the list to its top.
    sql(QStringLiteral("UPDATE items SET name = 'AAA first' WHERE id = ?"), {last});
    ASSERT_TRUE(processEventsUntil([&] { return latest.has_value() && latest->first() == last; }));
    EXPECT_EQ(latest->size(), kGenerated);
    // Deleted: it goes from the ids.
    sql(QStringLiteral("DELETE FROM items WHERE id = ?"), {last});
    ASSERT_TRUE(processEventsUntil([&] { return latest.has_value() && latest->size() == kGenerated - 1; }));
    EXPECT_FALSE(latest->contains(last));
    subscription.cancel();
}

} // namespace
