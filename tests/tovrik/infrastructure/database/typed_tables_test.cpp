/*
 * Exercises the typed tables against a database opened for each test. Value sets go in through
 * insert, insertAll and update; rows come back through select, watch or a direct readRow. The
 * tests that write wait for each call with await, while the reading tests hand readRow a row built
 * in memory, which lets them offer nulls, unknown names and missing columns at will. Absent,
 * present null and present value are three separate states, and many expectations turn on that
 * difference. The date checks need a local zone two hours ahead of UTC in June.
 */
#include "database_fixture.h"

using namespace tovrik;
using foundation::DateTime;
using testsupport::await;

namespace {

class TypedTablesTest : public testsupport::DatabaseFixture {
protected:
    void SetUp() override { open(); }
};

// Names and values pair up by position, so both lists must be in the same order.
replivo::Row rowOf(const QStringList &columns, const QVariantList &values)
{
    return replivo::Row(std::make_shared<const QStringList>(columns), values);
}

// Returns the message of the std::exception the work throws. If nothing is thrown, the fixed text
// comes back, so the message checks fail with readable output. An exception of another type passes
// through to the test framework.
template <typename F>
QString failureOf(F work)
{
    try {
        work();
    } catch (const std::exception &error) {
        return QString::fromStdString(error.what());
    }
    return QStringLiteral("no failure");
}

TEST_F(TypedTablesTest, RefusesAMissingRequiredColumnBeforeWriting)
{
    LabelsCompanion label;
    // iconCode is left unset, which is what the insert must object to. id is unset too, yet the
    // bullet list expected below names iconCode alone.
    label.type = QStringLiteral("location");
    label.iconBackgroundColor = QStringLiteral("#ff00ff00");
    label.name = QStringLiteral("Shelf");
    label.organizationId = QString();
    const QString message = failureOf([&] { await(appDatabase->insert(label)); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("Sorry, LabelsCompanion(id: Value.absent(), type: Value(location), "
                                                  "iconCode: Value.absent(), ")))
        << message.toStdString();
    // Start and end are matched separately, so the entries printed between them are free to
    // change.
    EXPECT_TRUE(message.endsWith(QStringLiteral(", rowid: Value.absent()) cannot be used for that because: \n"
                                                "• iconCode: This value was required, but isn't present\n")))
        << message.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM labels")).toInt(), 0);
}

TEST_F(TypedTablesTest, RefusesANullInANotNullColumnOnUpdate)
{
    ItemsCompanion change;
    // Assigning std::nullopt makes name a present null, which is not the same as leaving it
    // untouched: the value set with no entries at the end of this test is accepted.
    change.name = std::nullopt;
    // The second argument is the SQL condition, and "1" holds for every row. This test inserts
    // nothing, so the refusal has to come from checking the value set, not from changing a row.
    const QString message = failureOf([&] { await(appDatabase->update(change, QStringLiteral("1"))); });
    EXPECT_TRUE(message.endsWith(QStringLiteral("because: \n• name: This column is not nullable and doesn't have a default value. "
                                                "Null fields thus can't be inserted.\n")))
        << message.toStdString();
    EXPECT_EQ(await(appDatabase->update(ItemsCompanion(), QStringLiteral("1"))), 0);
}

TEST_F(TypedTablesTest, InsertFillsClientDefaultsPerRowAndUpdateSetsPresentEntries)
{
    auto first = ItemsCompanion::insert(QStringLiteral("Drill"), QStringLiteral("A1"), QString());
    first.description = QStringLiteral("cordless");
    // The views give no SQL defaults, so count and instancesType are given.
    first.count = qint64(1);
    first.instancesType = QStringLiteral("independent");
    // The copy is taken before either set has an id. The ids must therefore be made per row during
    // insertAll; one computed earlier would be shared by both rows.
    auto second = first;
    second.name = QStringLiteral("Saw");
    second.itemId = QStringLiteral("A2");
    // Takes back the copied "cordless", so the second row reads back with no description.
    second.description = Value<QString>::absent();
    await(appDatabase->insertAll(QList<ItemsCompanion>{first, second}));

    // Sorting by name fixes the positions used below: Drill is rows[0] and Saw is rows[1].
    auto rows = await(appDatabase->select(appDatabase->items(), QStringLiteral("SELECT * FROM items ORDER BY name")));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_NE(rows[0].id, rows[1].id);
    EXPECT_EQ(rows[0].id.size(), 36);
    // createdAt was not set above, so it was filled in on insert, and it must come back as local
    // time. The stored text is checked too: the local form has a space before its offset, while a
    // UTC form such as 2026-06-01T10:00:00.000Z has none.
    EXPECT_FALSE(rows[0].createdAt.isUtc());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT createdAt FROM items LIMIT 1")).toString().contains(QLatin1Char(' ')));
    EXPECT_EQ(rows[0].description, QStringLiteral("cordless"));
    EXPECT_EQ(rows[1].description, std::nullopt);

    ItemsCompanion change;
    change.description = std::nullopt;
    change.count = qint64(4);
    // The id was generated during the insert, so it has to be taken from the row read back. The
    // result is the number of rows changed.
    EXPECT_EQ(await(appDatabase->update(change, QStringLiteral("id = ?"), {rows[0].id})), 1);
    // Read again through a join, each table under its own prefix.
    const QString joined = QStringLiteral("SELECT %1, %2 FROM items i LEFT JOIN labels l ON l.id = i.locationId ORDER BY i.name")
                               .arg(appDatabase->items().selectList(QStringLiteral("i")), appDatabase->labels().selectList(QStringLiteral("l")));
    // Both tables have id and name, so the prefix tells the reader which columns belong to the
    // item. No item here has a location, and the LEFT JOIN still keeps one row for each.
    rows = await(appDatabase->select(appDatabase->items(), joined, {}, QStringLiteral("i")));
    EXPECT_EQ(rows[0].description, std::nullopt);
    EXPECT_EQ(rows[0].count, 4);
    // The empty description is left out of the row's column values; a present null stays in a value set's.
    EXPECT_EQ(rows[0].columnValues().size(), 8);
    // The two entries are the null description and count. The row's eight are id, name, count,
    // instancesType, itemId, organizationId, createdAt and updatedAt.
    EXPECT_EQ(change.columnValues().size(), 2);
}

TEST_F(TypedTablesTest, DateTimesKeepTheirZoneThroughStorage)
{
    const auto &createdAt = appDatabase->items().column(QStringLiteral("createdAt"));
    // Prague in summer is two hours east of UTC.
    const DateTime local = DateTime::fromLocalParts(2026, 6, 1, 10, 0, 0);
    EXPECT_TRUE(createdAt.toSql(local).toString().endsWith(QStringLiteral(" +02:00")));
    EXPECT_EQ(createdAt.fromSql(createdAt.toSql(local)), SqlValue(local));
    const DateTime utc = DateTime::fromUtcParts(2026, 6, 1, 10, 0, 0);
    EXPECT_EQ(createdAt.toSql(utc).toString(), QStringLiteral("2026-06-01T10:00:00.000Z"));
    // Text without a zone mark is taken as UTC: 10:00 stays 10:00 UTC and is not shifted by two
    // hours.
    EXPECT_EQ(createdAt.fromSql(QStringLiteral("2026-06-01T10:00:00.000")), SqlValue(utc));
}

TEST_F(TypedTablesTest, ReadingRefusesMissingRequiredValues)
{
    const auto &items = appDatabase->items();
    const QStringList columns = {"id", "name", "count", "instancesType", "itemId", "organizationId", "createdAt", "updatedAt"};
    // The null stands at index 2, under count. The other seven columns have values, so the refusal
    // below is due to count.
    const QVariantList values = {"i", "Drill", QVariant(), "independent", "A1", "", "2026-01-01T00:00:00.000Z",
                                 "2026-01-01T00:00:00.000Z"};
    EXPECT_THROW(items.readRow(rowOf(columns, values)), std::runtime_error);
    QVariantList withCount = values;
    withCount[2] = qint64(3);
    // description is not among the columns at all, and a nullable column that is missing reads as
    // nullopt instead of failing.
    const ItemRow row = items.readRow(rowOf(columns, withCount));
    EXPECT_EQ(row.count, 3);
    EXPECT_EQ(row.description, std::nullopt);
    // The same values under the names i.id, i.name and so on must give an equal row.
    QStringList prefixed;
    for (const auto &name : columns)
        prefixed.append(QStringLiteral("i.") + name);
    EXPECT_EQ(items.readRow(rowOf(prefixed, withCount), QStringLiteral("i")), row);
}

TEST_F(TypedTablesTest, JsonFormRoundsMillisecondsDown)
{
    LabelHierarchyData pair;
    pair.id = QStringLiteral("h");
    // The whole text is compared, so key order counts: id comes first, not the alphabetical
    // ancestorId.
    EXPECT_EQ(pair.toJson().dump(), R"({"id":"h","ancestorId":"","descendantId":"","depth":0,"path":"","organizationId":""})");
    OrganizationRow organization;
    // 1500 microseconds are 1.5 ms and become 1; -500 are -0.5 ms and become -1. Cutting toward
    // zero would give 0 for the second, so the negative case is the one that proves rounding down.
    organization.createdAt = DateTime::fromMicrosecondsSinceEpoch(1500, true);
    organization.updatedAt = DateTime::fromMicrosecondsSinceEpoch(-500, true);
    EXPECT_EQ(organization.toJson()["createdAt"], 1);
    EXPECT_EQ(organization.toJson()["updatedAt"], -1);
    EXPECT_EQ(organization.toJson()["slug"], nullptr);
}

TEST_F(TypedTablesTest, StoredEnumerationsAndBooleansRead)
{
    const QStringList memberColumns = {"id", "organizationId", "userId", "role", "createdAt"};
    const auto member = appDatabase->members().readRow(rowOf(memberColumns, {"m", "o", "u", "admin", "2026-01-01T00:00:00Z"}));
    EXPECT_EQ(member.role, DbMemberRole::admin);
    EXPECT_TRUE(member.toString().contains(QStringLiteral("role: DbMemberRole.admin")));
    // A name outside the enumeration is an error; there is no fallback to a default role.
    EXPECT_THROW(appDatabase->members().readRow(rowOf(memberColumns, {"m", "o", "u", "guest", "2026-01-01T00:00:00Z"})),
                 std::runtime_error);

    const auto invitation = appDatabase->invitations().readRow(
        rowOf({"id", "organizationId", "email", "role", "status", "expiresAt", "createdAt", "inviterId"},
              {"v", "o", "a@b.cz", QVariant(), "accepted", "2026-01-01T00:00:00Z", "2026-01-01T00:00:00Z", "u"}));
    EXPECT_EQ(invitation.role, std::nullopt);
    EXPECT_EQ(invitation.status, DbInvitationStatus::accepted);
    EXPECT_EQ(invitation.toJson()["role"], nullptr);
    EXPECT_EQ(invitation.toJson()["status"], "accepted");

    const QStringList organizationColumns = {"id", "name", "isDefault"};
    const auto &organizations = appDatabase->organizations();
    // 2 reads as true, so the reader accepts a nonzero number other than 1, although the CHECK
    // text in ColumnDefinitionTexts admits just 0 and 1.
    EXPECT_EQ(organizations.readRow(rowOf(organizationColumns, {"o", "Home", qint64(2)})).isDefault, true);
    EXPECT_EQ(organizations.readRow(rowOf(organizationColumns, {"o", "Home", qint64(0)})).isDefault, false);
    // A null flag stays unknown and does not turn into false.
    const auto bare = organizations.readRow(rowOf(organizationColumns, {"o", "Home", QVariant()}));
    EXPECT_EQ(bare.isDefault, std::nullopt);
    EXPECT_EQ(bare.createdAt, std::nullopt);

    const auto user = appDatabase->users().readRow(
        rowOf({"id", "createdAt", "updatedAt"}, {"u", "2026-01-01T00:00:00Z", "2026-01-01T00:00:00Z"}));
    EXPECT_EQ(user.name, std::nullopt);
    EXPECT_EQ(user.email, std::nullopt);
}

TEST_F(TypedTablesTest, ColumnDefinitionTexts)
{
    // Whole strings are compared, so the order of the clauses counts. A null still passes the
    // CHECK, because SQL rejects a row there only when the condition is false.
    EXPECT_EQ(appDatabase->organizations().column(QStringLiteral("isDefault")).definitionText(),
              QStringLiteral(R"("isDefault" INTEGER NULL DEFAULT 0 CHECK ("isDefault" IN (0, 1)))"));
    EXPECT_EQ(appDatabase->labels().column(QStringLiteral("parentId")).definitionText(),
              QStringLiteral(R"("parentId" TEXT NULL REFERENCES labels (id))"));
    EXPECT_EQ(appDatabase->items().column(QStringLiteral("instancesType")).definitionText(),
              QStringLiteral(R"("instancesType" TEXT NOT NULL DEFAULT 'independent')"));
    EXPECT_EQ(appDatabase->members().column(QStringLiteral("role")).definitionText(),
              QStringLiteral(R"("role" TEXT NOT NULL DEFAULT 'member')"));
}

TEST_F(TypedTablesTest, WatchedRowsFollowWritesToEitherCopy)
{
    // context and sizes are declared before the subscription and so outlive it; the callback
    // writes to sizes by reference.
    QObject context;
    QList<int> sizes;
    const auto subscription = appDatabase->watch(appDatabase->labels(), QStringLiteral("SELECT * FROM labels"), {}, {"labels"})
                                  .listen(&context, [&sizes](const QList<LabelRow> &rows) { sizes.append(int(rows.size())); });
    // Waiting for the first result makes sure 0 is recorded before the insert. Inserting sooner
    // could let the first result already hold the new row.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return sizes.size() == 1; }));
    await(appDatabase->insert(LabelsCompanion::insert(QStringLiteral("tag"), 1, QStringLiteral("#ff000000"), QStringLiteral("Red"), QString())));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return sizes.size() == 2; }));
    EXPECT_EQ(sizes, (QList<int>{0, 1}));
    // A write to another table does not run the query again.
    await(appDatabase->insert(ItemsCompanion::insert(QStringLiteral("Drill"), QStringLiteral("A1"), QString())));
    // Nothing should arrive, so there is no condition to wait for. Pending events are run first,
    // so that a needless second query has the chance to show up as a third size.
    testsupport::drainEvents();
    EXPECT_EQ(sizes.size(), 2);
    subscription.cancel();
}

} // namespace
