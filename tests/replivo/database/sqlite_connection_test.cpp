/*
 * Runs SqliteConnection against a fresh in-memory database per test and checks that running the
 * same SQL text repeatedly stays correct. The tests repeat a text after the table was replaced,
 * after a failed run, among many other texts and from inside its own run. The fixture creates
 * table t, and its column helper reduces a result to the values of the first column.
 */
#include "replivo/database/sqlite_connection.h"
#include "replivo/database/sqlite_exception.h"

#include <gtest/gtest.h>

using namespace replivo;

namespace {

// A connection of its own on an in-memory database.
class SqliteConnectionTest : public ::testing::Test {
protected:
    SqliteConnectionTest()
    {
        sqlite3 *db = nullptr;
        sqlite3_open(":memory:", &db);
        connection = std::make_unique<SqliteConnection>(db, QStringLiteral("test"), false);
        // UNIQUE lets the tests provoke a failing insert by repeating a value.
        connection->executeScript(QStringLiteral("CREATE TABLE t (a INTEGER UNIQUE)"));
    }

    QVariantList column(const QString &sql)
    {
        QVariantList values;
        for (const Row &row : connection->execute(sql))
            values.append(row.at(0));
        return values;
    }

    std::unique_ptr<SqliteConnection> connection;
};

// One shared text, so a later run can meet the statement of an earlier one. ORDER BY 1 sorts by
// the first column, whatever the table looks like by then.
const QString kSelectAll = QStringLiteral("SELECT * FROM t ORDER BY 1");

TEST_F(SqliteConnectionTest, AKeptStatementFollowsTheSchemaAndLocksNothingBetweenRuns)
{
    connection->execute(QStringLiteral("INSERT INTO t (a) VALUES (?)"), {1});
    ASSERT_EQ(connection->execute(kSelectAll).first().columns().size(), 1);

    // A statement left running would make the drop fail with "database table is locked".
    connection->executeScript(QStringLiteral("DROP TABLE t; CREATE TABLE t (a, b); INSERT INTO t VALUES (2, 3)"));
    // Same text as before the drop, but the result must now show two columns, a and b, instead of
    // one.
    const ResultSet rows = connection->execute(kSelectAll);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().columns(), (QStringList{"a", "b"}));
    EXPECT_EQ(rows.first().at(1), QVariant(qint64(3)));
}

TEST_F(SqliteConnectionTest, AFailedRunOrBindLeavesTheStatementUsable)
{
    const QString insert = QStringLiteral("INSERT INTO t (a) VALUES (?)");
    connection->execute(insert, {1});
    // Two different failures: 1 breaks the UNIQUE rule while running, and the next call passes two
    // values for one placeholder.
    EXPECT_THROW(connection->execute(insert, {1}), SqliteException);
    EXPECT_THROW(connection->execute(insert, {1, 2}), SqliteException);
    // The first 2 goes in and the second one fails. The final select still finds 2, so rows
    // written before the failure stay.
    EXPECT_THROW(connection->executeBatch(insert, {{2}, {2}}), SqliteException);
    connection->execute(insert, {3});
    EXPECT_EQ(column(kSelectAll), (QVariantList{qint64(1), qint64(2), qint64(3)}));
    EXPECT_THROW(connection->execute(QStringLiteral("SELECT nothing FROM t")), SqliteException);
}

TEST_F(SqliteConnectionTest, MoreStatementsThanAreKeptEachAnswerTheirOwnValues)
{
    // The number is part of the text, giving 200 different statements. For n = 5 in round 1 the
    // text is "SELECT 5 + 1" and the answer 6.
    for (int round = 0; round < 2; ++round) {
        for (int n = 0; n < 100; ++n)
            ASSERT_EQ(column(QStringLiteral("SELECT %1 + %2").arg(n).arg(round)), QVariantList{qint64(n + round)});
    }
}

// A SQL function that runs its own statement's text again, once, while that statement runs.
void runAgain(sqlite3_context *context, int, sqlite3_value **)
{
    // Static, so the nested call sees the outer one. The outer call finds 0 and runs the text
    // again; the inner call finds 1 and returns 7, which the outer turns into 8.
    static int depth = 0;
    auto *connection = static_cast<SqliteConnection *>(sqlite3_user_data(context));
    if (depth > 0) {
        sqlite3_result_int(context, 7);
        return;
    }
    ++depth;
    const qint64 inner = connection->execute(QStringLiteral("SELECT again()")).first().at(0).toLongLong();
    --depth;
    sqlite3_result_int64(context, inner + 1);
}

TEST_F(SqliteConnectionTest, TheSameTextRunInsideItsOwnRunGetsAStatementOfItsOwn)
{
    // The connection is passed as user data, which is how runAgain reaches it.
    sqlite3_create_function(connection->handle(), "again", 0, SQLITE_UTF8, connection.get(), runAgain, nullptr, nullptr);
    EXPECT_EQ(column(QStringLiteral("SELECT again()")), QVariantList{qint64(8)});
    // The depth is back at 0 after the first select, so the second goes through the same nesting
    // and gives 8 again.
    EXPECT_EQ(column(QStringLiteral("SELECT again()")), QVariantList{qint64(8)});
}

} // namespace
