/*
 * Checks that items, labels and organisations come back in the alphabetical order of the chosen
 * language. The order depends on a language set through setNameCollationLanguage, which is not
 * tied to one fixture, so tests set it before they read and the teardown clears it. The first
 * group of tests compares repository streams with hand-written lists. The second group writes rows
 * through the views or straight into the raw tables, then compares the reads that use stored name
 * keys with a plain SQL sort by the collation. The fixtures differ in whether sync is on and which
 * organisation owns the rows, and the same move checks run against both the synced and the
 * local-only copy.
 */
#include "register_fixture.h"

#include "tovrik/infrastructure/database/item_name_keys.h"
#include "tovrik/infrastructure/database/name_collation.h"
#include "tovrik/infrastructure/repositories/organization_repository_impl.h"

using namespace testsupport;

namespace {

// Names with the letters byte order gets wrong: Č, Ř, Š, Ž (after "z" as bytes), Czech "ch"
// (after "h"), and "á" against "l".
const QStringList kNameOrderNames{"Žlutá", "Zámek", "Šroub", "Řetěz", "Rádio", "Hrnek", "Chléb", "Čaj", "Cukr", "Žárovka"};

// In Czech "ch" follows "h" and "Č", "Ř", "Š", "Ž" are letters of their own, so Hrnek precedes
// Chléb and Cukr precedes Čaj. In English the accents matter only between otherwise equal names,
// so the second letters decide: Čaj, Chléb, Cukr.
const struct {
    const char *language;
    QStringList expected;
} kNameOrderCases[] = {
    {"cs", {"Cukr", "Čaj", "Hrnek", "Chléb", "Rádio", "Řetěz", "Šroub", "Zámek", "Žárovka", "Žlutá"}},
    {"en", {"Čaj", "Chléb", "Cukr", "Hrnek", "Rádio", "Řetěz", "Šroub", "Zámek", "Žárovka", "Žlutá"}},
};

// Runs on the local-only register, whose seeded rows stay beside the rows a test adds.
class NameOrderTest : public RegisterFixture {
protected:
    void TearDown() override
    {
        // The language outlives the fixture's database, so without this reset the next test would
        // start with the last language used here.
        setNameCollationLanguage({});
        RegisterFixture::TearDown();
    }
};

// Writes one set of names as items and as location labels, then reads both back under each
// language. The rows are written once, before any language is set, so the order has to follow the
// language at reading time.
TEST_F(NameOrderTest, ItemsAndLabelsSortByTheLanguagesOrder)
{
    QList<Item> created;
    // The "n" prefix tells these rows from the seeded ones, none of whose ids begins with it; the
    // loops below filter on it.
    for (int i = 0; i < kNameOrderNames.size(); ++i)
        created.append(item(QStringLiteral("n%1").arg(i), kNameOrderNames[i], 1, QStringLiteral("N%1").arg(i)));
    ASSERT_TRUE(testsupport::await(repository->createItems(created).run()).isRight());
    const QString label = "INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, parentId, organizationId, createdAt, updatedAt) "
                          "VALUES (?, 'location', 0, '#ff000000', ?, NULL, '', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')";
    // The ids repeat those of the items, which is harmless because labels live in a table of their
    // own.
    for (int i = 0; i < kNameOrderNames.size(); ++i)
        sql(label, {QStringLiteral("n%1").arg(i), kNameOrderNames[i]});

    for (const auto &c : kNameOrderCases) {
        setNameCollationLanguage(QString::fromLatin1(c.language));
        for (const bool descending : {false, true}) {
            QStringList names;
            // Each pass opens a new stream and takes its first value, so it shows the order for
            // the language set just above.
            for (const Item &i : firstValue(repository->watchItems(ItemsFilter{.sortBy = ItemSortField::name, .descending = descending})))
                if (i.id.startsWith(u'n'))
                    names.append(i.name);
            QStringList expected = c.expected;
            // A plain reversal is a valid expectation because the ten names all differ; with equal
            // names the tie-break would matter too.
            if (descending)
                std::reverse(expected.begin(), expected.end());
            EXPECT_EQ(names, expected) << c.language << (descending ? " descending" : "");
        }
        QStringList labelNames;
        for (const Label &l : firstValue(labels->watchLabels(LabelsFilter{.type = LabelType::location})))
            if (l.id.startsWith(u'n'))
                labelNames.append(l.name);
        EXPECT_EQ(labelNames, c.expected) << c.language;
    }
}

// Turning sync on also keeps the base fixture from seeding its register, so the tables hold only
// what a test inserts.
class SyncedNameOrderTest : public NameOrderTest {
protected:
    bool syncEnabled() const override { return true; }
    QString orgId() const override { return QStringLiteral("o0"); }
};

// The name order served by the items' stored name keys against the whole list sorted by the
// collation itself: names byte order gets wrong, "ch", case, accents that only break ties, empty
// names and two items of one name (the id breaks the tie).
const QStringList kKeyedNames{"chata", "Chata", "CH", "hrad", "Hrad", "h", "cukr", "čaj", "Čaj", "Ćevap", "zebra", "Žába", "žába",
                              "ábel", "Abel", "abel", "ab", "a", "", "résumé", "resume", "Resume", "Zámek", "Zámek", "Řeka", "Rýč"};

// Fills the raw table with 26 named rows, k00 to k25, and offers two checks that can be repeated
// after each write. The table names are virtual so that the same steps can run on the other copy.
class NameKeysTest : public SyncedNameOrderTest {
protected:
    void SetUp() override
    {
        // Must come first: it creates the database and the fake organisations used below.
        SyncedNameOrderTest::SetUp();
        // The repositories ask the fake whether their organisation exists; listing it makes the
        // answer yes.
        organizations->stored = {orgId()};
        // Padding to two digits makes the text order of the ids equal the list order, which
        // comparisons such as id < 'k10' rely on.
        for (int i = 0; i < kKeyedNames.size(); ++i)
            insertRaw(QStringLiteral("k%1").arg(i, 2, 10, QChar(u'0')), kKeyedNames[i]);
    }

    // The raw table the items view reads, and the other copy.
    virtual QString rawTable() const { return QStringLiteral("ps_data__items"); }
    virtual QString otherRawTable() const { return QStringLiteral("ps_data_local__local_items"); }

    // A row as the sync engine writes it: into the raw table, past the views.
    void insertRaw(const QString &id, const QString &name, const QString &table = {})
    {
        // No locationId is written, so a new row starts without a location.
        sql(QStringLiteral("INSERT INTO %1(id, data) VALUES (?, json_object('name', ?, 'count', 1, 'instancesType', 'independent', "
                           "'itemId', ?, 'organizationId', ?, 'createdAt', '2026-01-01T00:00:00.000Z', 'updatedAt', '2026-01-01T00:00:00.000Z'))")
                .arg(table.isEmpty() ? rawTable() : table),
            {id, name, id, orgId()});
    }

    // After a refresh every key carries its item's location, and each location's merged walk of
    // the name order is the collated order of the items there.
    void expectTheLocationsFollowed(const char *step)
    {
        // The keys are read directly below, so they have to be brought up to date first.
        testsupport::await(refreshItemNameKeys(database));
        // IS NOT also treats a NULL on one side only as a difference, where <> would yield NULL
        // and hide it. The join skips items that have no key at all; a key lost that way can show
        // only in the walks below.
        EXPECT_EQ(testsupport::await(database->getAll(QStringLiteral(
                                         "SELECT count(*) AS n FROM item_name_keys JOIN items USING (id) "
                                         "WHERE item_name_keys.locationId IS NOT items.locationId")))
                      .at(0)["n"]
                      .toInt(),
                  0)
            << step;
        for (const bool descending : {false, true}) {
            const QStringList expected = collated(descending, QStringLiteral("WHERE locationId IN ('L1', 'L2')"));
            QStringList merged;
            // The rows of the queries are joined in the order the queries are returned. A page of
            // 50 is larger than the whole register here, so the first page has to hold everything
            // in L1 and L2.
            for (const ItemsSqlQuery &query :
                 itemsLabels->buildFirstPageQueries(ItemsFilter{.locationIds = QStringList{"L1", "L2"}, .sortBy = ItemSortField::name, .descending = descending}, 50))
                for (const auto &row : testsupport::await(database->getAll(query.sql, query.parameters)))
                    merged.append(row["id"].toString());
            EXPECT_EQ(merged, expected) << step << (descending ? " descending" : " ascending");
        }
    }

    // The reference order, sorted by the collation without the stored keys. Both the name and the
    // id take the direction, so the two items named "Zámek" swap places when descending: k22, k23
    // becomes k23, k22.
    QStringList collated(bool descending, const QString &where = {})
    {
        const char *direction = descending ? "DESC" : "ASC";
        QStringList ids;
        for (const auto &row : testsupport::await(database->getAll(
                 QStringLiteral("SELECT id FROM items %2 ORDER BY name COLLATE ui_name %1, id %1").arg(QLatin1String(direction), where))))
            ids.append(row["id"].toString());
        return ids;
    }

    // Pages of several sizes and the whole list, both ways, against the collation's order; every
    // item has one current key.
    void expectTheCollatedOrder(const char *step)
    {
        // No refresh is requested here, unlike in expectTheLocationsFollowed, so the reads
        // themselves must give the right order straight after a write or a change of language.
        for (const bool descending : {false, true}) {
            const ItemsFilter filter{.sortBy = ItemSortField::name, .descending = descending};
            const QStringList expected = collated(descending);
            // With 50 rows mid() simply returns the whole expected list. A read without a result
            // becomes the single entry "failed", which matches no id.
            for (const int rows : {1, 7, 50})
                EXPECT_EQ(testsupport::await(itemsLabels->firstItemIds(filter, rows)).value_or(QStringList{"failed"}), expected.mid(0, rows))
                    << step << (descending ? " descending, " : " ascending, ") << rows << " rows";
            EXPECT_EQ(firstValue(itemsLabels->watchItemIds(filter)), expected) << step << (descending ? " descending" : " ascending");
        }
        const auto count = [this](const char *statement) {
            return testsupport::await(database->getAll(QString::fromLatin1(statement))).at(0)["n"].toInt();
        };
        // Counted after the reads above. Together the two counts show that no key is NULL and that
        // deleted items leave no surplus rows behind.
        EXPECT_EQ(count("SELECT count(*) AS n FROM item_name_keys WHERE key IS NOT NULL"), count("SELECT count(*) AS n FROM items")) << step;
        EXPECT_EQ(count("SELECT count(*) AS n FROM item_name_keys"), count("SELECT count(*) AS n FROM items")) << step;
    }

    // Moves through the view and by the sync layer, renames, deletes and writes to the other copy,
    // which the items view does not read (the same id there, elsewhere, stays out of the walks).
    void expectMovesFollowed()
    {
        setNameCollationLanguage(QStringLiteral("cs"));
        // On the synced copy this puts k00 to k09 in L1 and the next statement k20 to k25 in L2,
        // leaving k10 to k19 without a location. On the local copy the seeded items a to d also
        // sort before 'k10' and join L1.
        sql("UPDATE items SET locationId = 'L1' WHERE id < 'k10'");
        sql("UPDATE items SET locationId = 'L2' WHERE id >= 'k20'");
        expectTheLocationsFollowed("moved through the view");
        // Written past the view: k01 and k02 go from L1 to L2, and k20 then loses its location and
        // must leave the walk.
        sql(QStringLiteral("UPDATE %1 SET data = json_set(data, '$.locationId', 'L2') WHERE id IN ('k01', 'k02')").arg(rawTable()));
        sql(QStringLiteral("UPDATE %1 SET data = json_remove(data, '$.locationId') WHERE id = 'k20'").arg(rawTable()));
        expectTheLocationsFollowed("moved by the sync layer");
        // Changes name and location in one statement, so the key has to take both; k15 had no
        // location before.
        sql("UPDATE items SET name = 'Áčko', locationId = 'L1' WHERE id = 'k15'");
        sql("DELETE FROM items WHERE id = 'k03'");
        expectTheLocationsFollowed("renamed, moved and deleted");
        // The same id now exists in both copies, with L1 in the one the view reads and L2 in the
        // other. The key must keep following the first.
        insertRaw(QStringLiteral("k04"), QStringLiteral("Other copy"), otherRawTable());
        sql(QStringLiteral("UPDATE %1 SET data = json_set(data, '$.locationId', 'L2') WHERE id = 'k04'").arg(otherRawTable()));
        expectTheLocationsFollowed("moved in the other copy");
        // Removing the other copy's row must not take away the key of the k04 that the view still
        // shows.
        sql(QStringLiteral("DELETE FROM %1 WHERE id = 'k04'").arg(otherRawTable()));
        expectTheLocationsFollowed("deleted from the other copy");
    }
};

TEST_F(NameKeysTest, TheNameOrderIsTheCollatedOrderInEachLanguage)
{
    // Czech comes up twice, so the order must also be right on returning to a language used
    // earlier.
    for (const char *language : {"cs", "en", "", "cs"}) {
        setNameCollationLanguage(QString::fromLatin1(language));
        expectTheCollatedOrder(language);
    }
}

TEST_F(NameKeysTest, KeysFollowWritesThroughTheViewsAndTheSyncLayer)
{
    setNameCollationLanguage(QStringLiteral("cs"));
    expectTheCollatedOrder("start");
    sql("UPDATE items SET name = 'Chalupa' WHERE id = 'k00'");
    expectTheCollatedOrder("renamed through the view");
    // Leaves the name alone; the check after the next insert covers this write as well.
    sql("UPDATE items SET count = 5 WHERE id = 'k01'");
    insertRaw(QStringLiteral("s1"), QStringLiteral("Čáp"));
    expectTheCollatedOrder("inserted by the sync layer");
    sql("UPDATE ps_data__items SET data = json_set(data, '$.name', 'Áčko') WHERE id = 's1'");
    expectTheCollatedOrder("renamed by the sync layer");
    // One deletion goes past the view and the next through it; both must remove the keys, or the
    // counts would differ.
    sql("DELETE FROM ps_data__items WHERE id IN ('s1', 'k05')");
    sql("DELETE FROM items WHERE id = 'k06'");
    expectTheCollatedOrder("deleted");
    // A row of the local copy, which the items view does not read, is no item of the list.
    sql("INSERT INTO inactive_local_items(id, name, organizationId) VALUES ('local', 'Aaa', '')");
    expectTheCollatedOrder("local copy");
}

TEST_F(NameKeysTest, EachLocationsNameOrderFollowsMovesInTheSyncedCopy) { expectMovesFollowed(); }

// Swaps the two raw tables, so the view reads the local copy and the synced one becomes the other
// copy. With sync off the base fixture also seeds its register.
class LocalNameKeysTest : public NameKeysTest {
protected:
    bool syncEnabled() const override { return false; }
    QString orgId() const override { return {}; }
    QString rawTable() const override { return QStringLiteral("ps_data_local__local_items"); }
    QString otherRawTable() const override { return QStringLiteral("ps_data__items"); }
};

TEST_F(LocalNameKeysTest, EachLocationsNameOrderFollowsMovesInTheLocalOnlyCopy) { expectMovesFollowed(); }

TEST_F(SyncedNameOrderTest, OrganisationsSortByTheLanguagesOrder)
{
    for (int i = 0; i < kNameOrderNames.size(); ++i)
        sql("INSERT INTO organization(id, name, slug, createdAt, updatedAt) VALUES (?, ?, ?, '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')",
            {QStringLiteral("o%1").arg(i), kNameOrderNames[i], QStringLiteral("s%1").arg(i)});
    // Being local to the test, it is gone before TearDown waits for the database's other users to
    // let go.
    OrganizationRepositoryImpl organizationsRepository(database, logger);
    for (const auto &c : kNameOrderCases) {
        setNameCollationLanguage(QString::fromLatin1(c.language));
        QStringList names;
        for (const Organization &o : firstValue(organizationsRepository.watchOrganizations()))
            names.append(o.name);
        EXPECT_EQ(names, c.expected) << c.language;
    }
}

} // namespace
