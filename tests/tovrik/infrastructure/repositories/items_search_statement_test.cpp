// The search statements against a reference built from simpler statements, over the items
// benchmarks' generated register (3,000 items) and a few items and labels with Czech names, in
// local-only and in synced mode. The other raw copy holds items whose rows have the same numbers
// and whose texts match every search: they are found by the full-text index but are not the view's.

#include "generated_register_fixture.h"

#include "tovrik/infrastructure/database/bound_list.h"

#include <QRegularExpression>

#include <algorithm>

using namespace tovrik;
using namespace testsupport;

namespace {

class ItemsSearchStatementTest : public GeneratedRegisterFixture, public ::testing::WithParamInterface<bool> {
protected:
    bool syncEnabled() const override { return GetParam(); }
    // In synced mode labels are searched within an organisation.
    QString orgId() const override { return syncEnabled() ? QStringLiteral("org-1") : QString(); }

    void SetUp() override
    {
        RegisterFixture::SetUp();
        const QString otherCopy = syncEnabled() ? QStringLiteral("inactive_local_items") : QStringLiteral("inactive_synced_items");
        const QString organization = orgId();
        useGeneratedRegister(3000, [otherCopy, organization](replivo::SqliteConnection &c) {
            for (int i = 0; i < 40; ++i)
                c.execute(QStringLiteral("INSERT INTO %1 (id, name, count, instancesType, itemId, description, organizationId, createdAt, "
                                         "updatedAt) VALUES (?, 'drill hammer paper glue cable lamp 1 3 7', 1, 'independent', ?, "
                                         "'šroubovák vrtačka dilna červená nosuchword', ?, '2026-01-01T00:00:00.000Z', "
                                         "'2026-01-01T00:00:00.000Z')")
                              .arg(otherCopy),
                          {QStringLiteral("other-%1").arg(i), QStringLiteral("C01OTHER%1").arg(i), organization});
            const QString label = "INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, parentId, organizationId, createdAt, "
                                  "updatedAt) VALUES (?, ?, 0, '#ff000000', ?, ?, ?, '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')";
            c.execute(label, {"dilna", "location", "Dílna", QVariant(), organization});
            c.execute(label, {"suplik", "location", "Šuplík", "dilna", organization});
            c.execute(label, {"cervena", "tag", "Červená", QVariant(), organization});
            const QString item = "INSERT INTO items (id, name, count, instancesType, itemId, description, locationId, typeId, organizationId, "
                                 "lastModifiedByUserId, createdAt, updatedAt) VALUES (?, ?, 1, 'independent', ?, ?, ?, ?, '', ?, "
                                 "'2026-01-01T00:00:00.000Z', ?)";
            c.execute(item, {"cz1", "Vrtačka příklepová", "CZ1", "Do betonu", "dilna", "t3", "pepa", "2026-02-01T00:00:00.000Z"});
            c.execute(item, {"cz2", "Šroubovák křížový", "CZ2", "Malý drill", "suplik", QVariant(), "pepa", "2026-02-02T00:00:00.000Z"});
            c.execute(item, {"cz3", "Kladivo", "CZ3", "Ocelové", QVariant(), "t4", "jana", "2026-02-03T00:00:00.000Z"});
            c.execute(QStringLiteral("INSERT INTO items_labels (id, itemId, labelId, organizationId, createdAt, updatedAt) "
                                     "VALUES ('cz-link', 'cz3', 'cervena', '', '', '')"));
            // The generated rows belong to no organisation.
            for (const char *table : {"labels", "items", "items_labels"})
                c.execute(QStringLiteral("UPDATE %1 SET organizationId = ? WHERE organizationId = ''").arg(QLatin1String(table)), {organization});
        });
    }

    QSet<QString> idSet(const QString &sql, const QVariantList &values)
    {
        QSet<QString> result;
        for (const auto &row : awaitLarge(database->getAll(sql, values)))
            result.insert(row.at(0).toString());
        return result;
    }

    QStringList idsOf(const ItemsSqlQuery &query)
    {
        QStringList result;
        for (const auto &row : awaitLarge(database->getAll(query.sql, query.parameters)))
            result.append(row["id"].toString());
        return result;
    }

    // The steps of the statement's query plan.
    QStringList planOf(const ItemsSqlQuery &query)
    {
        QStringList plan;
        for (const auto &row : awaitLarge(database->getAll(QStringLiteral("EXPLAIN QUERY PLAN ") + query.sql, query.parameters)))
            plan.append(row["detail"].toString());
        return plan;
    }

    QSet<QString> ownTextMatches(const QString &term)
    {
        return idSet(QStringLiteral("SELECT id FROM fts_items WHERE fts_items MATCH ?"), {term});
    }

    // The items of the labels by location, type or tag.
    QSet<QString> labelled(const QStringList &labelIds)
    {
        return idSet(QStringLiteral("SELECT id FROM items WHERE %1 UNION SELECT id FROM items WHERE %2 "
                                    "UNION SELECT itemId FROM items_labels WHERE %3")
                         .arg(inBoundList("locationId"), inBoundList("typeId"), inBoundList("labelId")),
                     {boundList(labelIds), boundList(labelIds), boundList(labelIds)});
    }

    // The reference: the filter's list without the search, kept where every term matches, then
    // ranked (stably) by how the first term matches: own text, a label it names, a label below.
    QStringList referenceIds(const ItemsFilter &search)
    {
        const auto expanded = awaitLarge(itemsLabels->expandFilterHierarchically(search.copyWith({.searchQuery = QString()})));
        const QList<ExpandedSearchTerm> terms = awaitLarge(itemsLabels->expandSearchTerms(*search.searchQuery));
        QStringList list;
        for (const QString &id : idsOf(itemsLabels->buildFilteredQuery(expanded).idsOnly()))
            if (!list.contains(id))
                list.append(id);
        for (const auto &term : terms) {
            const QSet<QString> matched = ownTextMatches(term.term) + labelled(term.labelIds);
            list.removeIf([&](const QString &id) { return !matched.contains(id); });
        }
        if (terms.isEmpty() || terms.first().labelIds.isEmpty())
            return list;
        const QString first = terms.first().term;
        const QSet<QString> ownText = ownTextMatches(first);
        QStringList named;
        for (const QString &id : idSet(QStringLiteral("SELECT id FROM fts_labels WHERE fts_labels MATCH ?"), {first}))
            named.append(id);
        const QSet<QString> byNamedLabel = labelled(named);
        const auto rank = [&](const QString &id) { return ownText.contains(id) ? 0 : byNamedLabel.contains(id) ? 1 : 2; };
        std::stable_sort(list.begin(), list.end(), [&](const QString &a, const QString &b) { return rank(a) < rank(b); });
        return list;
    }

    QList<ExpandedSearchTerm> termsOf(const ItemsFilter &filter)
    {
        return awaitLarge(itemsLabels->expandSearchTerms(*filter.searchQuery));
    }

    ItemsFilter expandedFilter(const ItemsFilter &filter)
    {
        return *awaitLarge(itemsLabels->expandFilterHierarchically(filter));
    }

    QList<std::pair<const char *, ItemsFilter>> searches()
    {
        const auto search = [](const char *text) { return ItemsFilter{.searchQuery = QString::fromUtf8(text)}; };
        const auto byName = [&](const char *text) { return search(text).copyWith({.sortBy = ItemSortField::name, .descending = false}); };
        const DateTime january20 = DateTime::fromUtcParts(2026, 1, 20);
        return {
            {"several words", search("drill hammer")},
            {"a prefix", search("dril")},
            {"a word and a label term", search("drill 3")},
            {"a label term first (ranked)", search("3 drill")},
            {"label terms only", search("Room 2")},
            {"without diacritics", search("vrtacka")},
            {"with diacritics", byName("šroubovák")},
            {"a location named with diacritics, its subtree too", byName("dilna")},
            {"a tag named with diacritics", search("červená")},
            {"a code", search("C01")},
            {"nothing found", search("nosuchword")},
            {"in a label subtree", search("drill").copyWith({.locationIds = QStringList{"b3"}, .includeDescendants = true})},
            {"with tags", search("lamp 1").copyWith({.tagIds = QStringList{"g4", "g11"}})},
            {"in a room, of a type, with a tag", search("drill").copyWith({.locationIds = QStringList{"b0r0"}, .typeIds = QStringList{"t0", "t10"},
                                                                         .tagIds = QStringList{"g0", "g10", "g20"}})},
            {"by users", byName("dilna").copyWith({.userIds = QStringList{"pepa"}})},
            {"modified after a date, by expiration ascending",
             search("paper").copyWith({.sortBy = ItemSortField::expirationDate, .descending = false, .modifiedAfter = january20,
                                       .lastModifiedPreset = LastModifiedFilterPreset::custom})},
            {"by count", search("cable 7").copyWith({.sortBy = ItemSortField::count, .descending = true})},
            {"by creation ascending", search("glue").copyWith({.sortBy = ItemSortField::createdAt, .descending = false})},
        };
    }
};

TEST_P(ItemsSearchStatementTest, TheSearchFindsWhatTheReferenceFindsInItsOrder)
{
    for (const auto &[name, search] : searches()) {
        const ItemsFilter filter = expandedFilter(search);
        const QStringList found = idsOf(itemsLabels->buildSearchQuery(filter, termsOf(filter)).idsOnly());
        EXPECT_EQ(found, referenceIds(search)) << name;
    }
    // Sanity: the table holds long and short results.
    EXPECT_GT(referenceIds(ItemsFilter{.searchQuery = QStringLiteral("3 drill")}).size(), 100);
    EXPECT_EQ(referenceIds(ItemsFilter{.searchQuery = QStringLiteral("dilna")}), (QStringList{"cz1", "cz2"}));
}

// Read by walking the order or by looking the matches up, the first page is the start of the whole
// list (with the code top-up when the search finds fewer than a page).
TEST_P(ItemsSearchStatementTest, TheFirstPageIsTheStartOfTheWholeList)
{
    for (const auto &[name, search] : searches()) {
        const QStringList whole = firstOf(itemsLabels->watchItemIds(search));
        const std::optional<QStringList> page = awaitLarge(itemsLabels->firstItemIds(search, 50));
        ASSERT_TRUE(page.has_value()) << name;
        EXPECT_EQ(*page, whole.mid(0, 50)) << name;
        // Read with their rows: the leading ones of what the page's statements found (a code
        // top-up's rows are left to the reader of rows).
        const std::optional<ItemsFirstPage> withRows = awaitLarge(itemsLabels->firstItems(search, 50, 20));
        ASSERT_TRUE(withRows.has_value()) << name;
        EXPECT_EQ(withRows->ids, *page) << name;
        const QList<ItemWithLabels> rows = awaitLarge(itemsLabels->getItemsWithLabelsByIds(page->mid(0, 20)));
        EXPECT_EQ(withRows->rows, rows.mid(0, withRows->rows.size())) << name;
        // Whatever finds the rows (also a list the filter does not name), the page is the same.
        const ItemsFilter filter = expandedFilter(search);
        for (const RowSource source : {RowSource::orderWalk, RowSource::anyIndex, RowSource::textMatches, RowSource::locations,
                                       RowSource::types, RowSource::tags}) {
            QStringList read;
            for (const ItemsSqlQuery &query : itemsLabels->buildSearchFirstPageQueries(filter, termsOf(filter), 50, source))
                read += idsOf(query).mid(0, 50 - read.size());
            EXPECT_EQ(read, idsOf(itemsLabels->buildSearchQuery(filter, termsOf(filter)).idsOnly()).mid(0, 50)) << name << " source " << int(source);
        }
    }
}

// Walking, a search's first page in an indexed order reads that order's index and stops after the
// page: no sort of the found items, for ranked and unranked terms alike.
TEST_P(ItemsSearchStatementTest, TheFirstPageOfASearchWalksTheIndexOfItsOrder)
{
    for (const char *text : {"drill", "drill 3", "3 drill"})
        for (const ItemSortField field : {ItemSortField::updatedAt, ItemSortField::expirationDate, ItemSortField::count})
            for (const bool descending : {true, false}) {
                const ItemsFilter filter{.searchQuery = QString::fromUtf8(text), .sortBy = field, .descending = descending};
                for (const ItemsSqlQuery &query : itemsLabels->buildSearchFirstPageQueries(filter, termsOf(filter), 50)) {
                    const QString plan = planOf(query).join(u'\n');
                    EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE FOR ORDER BY"))) << query.sql.toStdString() << "\n" << plan.toStdString();
                    EXPECT_TRUE(plan.contains(QStringLiteral("_order"))) << query.sql.toStdString() << "\n" << plan.toStdString();
                }
            }
}

// Read from one side of a search in a place, the page's statements find their rows by that side's
// index (the items' other conditions tested on each), for every order both ways.
TEST_P(ItemsSearchStatementTest, TheFirstPageOfASearchInAPlaceReadsItsSidesIndex)
{
    const QList<std::pair<RowSource, QString>> sides{
        {RowSource::locations, QStringLiteral("SEARCH ps_data\\S*_items USING INDEX \\S+_location_\\w+_order \\(<expr>=\\?")},
        {RowSource::types, QStringLiteral("SEARCH ps_data\\S*_items USING INDEX \\S+__items_type \\(<expr>=\\?\\)")},
        {RowSource::tags, QStringLiteral("SEARCH ps_data\\S*_items USING INDEX sqlite_autoindex_\\S+ \\(id=\\?\\)")},
        {RowSource::textMatches, QStringLiteral("SEARCH ps_data\\S*_items USING INTEGER PRIMARY KEY \\(rowid=\\?\\)")},
    };
    // Each search with the times its first term's labels are looked up (its ranking's item set,
    // its clause's probe).
    QList<std::pair<ItemsFilter, int>> searches;
    for (const ItemSortField field : {ItemSortField::updatedAt, ItemSortField::createdAt, ItemSortField::expirationDate,
                                      ItemSortField::lastCheckinDate, ItemSortField::count, ItemSortField::name})
        for (const bool descending : {true, false})
            for (const auto &[text, ranking] : {std::pair("drill", 0), std::pair("3 drill", 1)})
                searches.append({expandedFilter(ItemsFilter{.searchQuery = QString::fromUtf8(text), .locationIds = QStringList{"b1r2"},
                                                            .typeIds = QStringList{"t4"}, .tagIds = QStringList{"g7"}, .sortBy = field,
                                                            .descending = descending}),
                                 ranking});
    for (const auto &[filter, ranking] : searches)
        for (const auto &[source, found] : sides)
            for (const ItemsSqlQuery &query : itemsLabels->buildSearchFirstPageQueries(filter, termsOf(filter), 50, source)) {
                const QStringList plan = planOf(query);
                const QString described = query.sql + u'\n' + plan.join(u'\n');
                // The first step reading the items is the side's.
                const QString first = plan.filter(QRegularExpression(QStringLiteral("^(SEARCH|SCAN) ps_data\\S*_items "))).value(0);
                EXPECT_TRUE(first.contains(QRegularExpression(found))) << int(source) << '\n' << described.toStdString();
                // A tag's item set is read by the label alone; on another side's rows the tags are
                // probed by label and item, both in the label's index.
                EXPECT_EQ(plan.filter(QRegularExpression(QStringLiteral("items_labels_label \\(<expr>=\\?\\)$"))).size(),
                          ranking + (source == RowSource::tags ? 1 : 0))
                    << "only the tags' side reads the tags' item set\n" << described.toStdString();
                EXPECT_EQ(plan.filter(QRegularExpression(QStringLiteral("items_labels_label \\(<expr>=\\? AND <expr>=\\?\\)$"))).size(),
                          ranking + (source == RowSource::tags ? 0 : 1))
                    << described.toStdString();
            }
}

// The code top-up finds the organisation's items whose code contains the text, in any ASCII case,
// reading the codes from their index and the rows of the matching items alone.
TEST_P(ItemsSearchStatementTest, TheCodeTopUpReadsTheCodesFromTheirIndex)
{
    for (const char *text : {"C01", "c01", "z1", "drill", "C0"}) {
        const ItemsSqlQuery topUp = itemsLabels->buildCodeTopUpQuery(QString::fromUtf8(text)).idsOnly();
        const QSet<QString> reference = idSet(QStringLiteral("SELECT id FROM items WHERE itemId LIKE ? AND organizationId = ?"),
                                              {QStringLiteral("%%1%").arg(QString::fromUtf8(text)), orgId()});
        const QStringList found = idsOf(topUp);
        EXPECT_EQ(QSet<QString>(found.cbegin(), found.cend()), reference) << text;
        EXPECT_EQ(QSet<QString>(found.cbegin(), found.cend()).size(), found.size()) << text;
        const QStringList plan = planOf(topUp);
        EXPECT_EQ(plan.size(), 1) << plan.join(u'\n').toStdString();
        EXPECT_TRUE(plan.value(0).contains(QRegularExpression(QStringLiteral("^SEARCH ps_data\\S*_items USING INDEX \\S+_item_id "))))
            << plan.join(u'\n').toStdString();
    }
    // Sanity: the texts find none, a few and most of the register.
    EXPECT_TRUE(idsOf(itemsLabels->buildCodeTopUpQuery(QStringLiteral("drill"))).isEmpty());
    const QStringList few = idsOf(itemsLabels->buildCodeTopUpQuery(QStringLiteral("z1")));
    EXPECT_TRUE(few.contains(QStringLiteral("cz1")) && few.size() < 10) << few.join(u' ').toStdString();
    EXPECT_GT(idsOf(itemsLabels->buildCodeTopUpQuery(QStringLiteral("C0"))).size(), 2000);
}

INSTANTIATE_TEST_SUITE_P(Copies, ItemsSearchStatementTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "Synced" : "LocalOnly"; });

} // namespace
