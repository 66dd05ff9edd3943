/*
 * Exercises the upload queue: rows of ps_crud are grouped into transactions, read without being
 * changed, and removed by complete(), which also sets the target of the $local bucket. Some tests
 * put rows straight into ps_crud to choose ids and contents, others write through the views so
 * that the triggers fill the queue. The last test needs no database and compares single entries
 * built from rows.
 */
#include "database_fixture.h"

#include "replivo/database/crud_entry.h"

using namespace replivo;
using testsupport::await;

namespace {

// Builds the JSON kept in the data column of a queue row, with a fixed type and one data field.
QString entryJson(const char *op, const char *id)
{
    return QStringLiteral(R"({"op":"%1","type":"items","id":"%2","data":{"name":"n"}})").arg(QLatin1String(op), QLatin1String(id));
}

// The ids of a transaction's entries in queue order, which is enough to tell which rows were
// grouped.
QList<qint64> clientIds(const CrudTransaction &transaction)
{
    QList<qint64> ids;
    for (const CrudEntry &entry : transaction.crud())
        ids.append(entry.clientId);
    return ids;
}

} // namespace

class CrudTransactionsTest : public DatabaseFixture {
protected:
    void SetUp() override { database = open(); }

    // Writes a queue row directly, past the views and their triggers, so a test can leave gaps in
    // the ids or store broken JSON. Without data it queues a valid PUT.
    void queue(qint64 id, qint64 txId, const QString &data = {})
    {
        await(database->execute(QStringLiteral("INSERT INTO ps_crud(id, tx_id, data) VALUES (?, ?, ?)"),
                                {id, txId, data.isEmpty() ? entryJson("PUT", "x") : data}));
    }
    // The checkpoint the local bucket waits for; complete() sets it.
    QVariant localTarget()
    {
        return await(database->get(QStringLiteral("SELECT target_op FROM ps_buckets WHERE name = '$local'"))).at(0);
    }

    // Declared in the derived class, so it is destroyed, and the database closed, before the
    // fixture removes its temporary directory.
    std::unique_ptr<PowerSyncDatabaseImpl> database;
};

TEST_F(CrudTransactionsTest, AnEmptyQueueHasNoTransaction)
{
    EXPECT_FALSE(await(database->getNextCrudTransaction()).has_value());
}

TEST_F(CrudTransactionsTest, TransactionsAreRunsOfConsecutiveIdsWithOneTransactionId)
{
    queue(5, 2);
    queue(6, 2);
    queue(7, 2);
    queue(8, 3);
    // A group ends when the transaction id changes or when an id is skipped: 8 and 10 share
    // transaction 3 but come out separately.
    queue(10, 3); // 9 missing: a run of its own
    // The stream remembers its place, so each next() goes on after the run before it.
    CrudTransactionStream transactions = database->getCrudTransactions();
    auto first = await(transactions.next());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->transactionId(), 2);
    EXPECT_EQ(clientIds(*first), (QList<qint64>{5, 6, 7}));
    auto second = await(transactions.next());
    EXPECT_EQ(second->transactionId(), 3);
    EXPECT_EQ(clientIds(*second), (QList<qint64>{8}));
    auto third = await(transactions.next());
    EXPECT_EQ(clientIds(*third), (QList<qint64>{10}));
    EXPECT_FALSE(await(transactions.next()).has_value());

    // Reading changes nothing.
    EXPECT_EQ(clientIds(*await(database->getNextCrudTransaction())), (QList<qint64>{5, 6, 7}));
}

TEST_F(CrudTransactionsTest, WritesThroughTheViewsFormOneTransactionPerWriteTransaction)
{
    await(database->writeTransaction([](SqliteConnection &c) {
        c.execute(QStringLiteral("INSERT INTO items(id, name, count) VALUES ('a', 'Hammer', 1)"));
        // The name is set to the value it already has, so the queued patch holds the changed count
        // alone.
        c.execute(QStringLiteral("UPDATE items SET count = 2, name = 'Hammer' WHERE id = 'a'"));
        c.execute(QStringLiteral("INSERT INTO inactive_local_items(id, name) VALUES ('l', 'local')"));
    }));
    await(database->execute(QStringLiteral("DELETE FROM items WHERE id = 'a'")));

    auto transactions = database->getCrudTransactions();
    auto first = await(transactions.next());
    // Two entries for three statements: the insert into the local-only table is not queued for
    // upload.
    ASSERT_EQ(first->crud().size(), 2);
    EXPECT_EQ(first->crud()[0].op, UpdateType::put);
    EXPECT_EQ(foundation::toCompactString(*first->crud()[0].data), R"({"name":"Hammer","count":1})");
    EXPECT_EQ(first->crud()[1].op, UpdateType::patch);
    EXPECT_EQ(foundation::toCompactString(*first->crud()[1].data), R"({"count":2})");
    auto second = await(transactions.next());
    ASSERT_EQ(second->crud().size(), 1);
    EXPECT_EQ(second->crud()[0].op, UpdateType::remove);
    // A delete carries no data, which toString() below prints as null.
    EXPECT_FALSE(second->crud()[0].data.has_value());
    EXPECT_GT(second->transactionId(), first->transactionId());
    EXPECT_EQ(second->crud()[0].toString(), QStringLiteral("CrudEntry<%1/%2 DELETE items/a null>").arg(second->transactionId()).arg(second->crud()[0].clientId));
}

TEST_F(CrudTransactionsTest, CompleteRemovesTheTransactionAndSetsTheLocalTarget)
{
    queue(5, 2);
    queue(6, 2);
    queue(7, 2);
    queue(8, 3);
    auto first = await(database->getNextCrudTransaction());
    await(first->complete());
    // The largest signed 64-bit value stands for a target not yet known, since no checkpoint was
    // given.
    EXPECT_EQ(localTarget(), 9223372036854775807LL);
    EXPECT_EQ(clientIds(*await(database->getNextCrudTransaction())), (QList<qint64>{8}));

    // With a checkpoint but changes still queued: still waiting.
    await(database->execute(QStringLiteral("UPDATE ps_buckets SET target_op = 0")));
    queue(9, 4);
    // Completes entry 8 while 9 is still queued, so checkpoint 42 is not taken over yet.
    await(await(database->getNextCrudTransaction())->complete(QStringLiteral("42")));
    EXPECT_EQ(localTarget(), 9223372036854775807LL);

    // With a checkpoint on an otherwise empty queue: the checkpoint.
    await(await(database->getNextCrudTransaction())->complete(QStringLiteral("42")));
    EXPECT_EQ(localTarget(), 42LL);
    EXPECT_FALSE(await(database->getNextCrudTransaction()).has_value());
}

TEST_F(CrudTransactionsTest, AnUndecodableEntryFailsTheReadAndLeavesTheQueue)
{
    const std::vector<std::pair<QString, std::string>> cases = {
        {entryJson("MERGE", "x"), "Invalid upload queue entry: unknown operation \"MERGE\""},
        {R"({"op":"PUT","type":"items","id":7})", "Invalid upload queue entry: \"id\" is not a text"},
        {R"({"op":"PUT","type":"items","id":"x","data":[1]})", "Invalid upload queue entry: \"data\" is not an object"},
        {R"({"op":"PUT","type":"items","id":"x","metadata":{}})", "Invalid upload queue entry: \"metadata\" is not a text"},
    };
    qint64 id = 1;
    for (const auto &[data, expected] : cases) {
        // Empties the queue so the broken row is the one read next; the failed read must then
        // leave exactly that row in place.
        await(database->execute(QStringLiteral("DELETE FROM ps_crud")));
        queue(id++, 1, data);
        EXPECT_EQ(failureOf(database->getNextCrudTransaction()), expected);
        EXPECT_EQ(await(database->get(QStringLiteral("SELECT count(*) FROM ps_crud"))).at(0), 1LL);
    }
}

TEST(CrudEntry, EqualityIgnoresMetadataOldValuesAndKeyOrder)
{
    // Builds an entry with client id 3 and transaction 1; the metadata replaces the %1 in the JSON
    // text.
    auto entry = [](const char *data, const char *metadata) {
        auto columns = std::make_shared<const QStringList>(QStringList{"id", "tx_id", "data"});
        return CrudEntry::fromRow(Row(columns, {3LL, 1LL, QString::fromLatin1(data).arg(QLatin1String(metadata))}));
    };
    const CrudEntry a = entry(R"({"op":"PATCH","type":"t","id":"r","data":{"a":1,"b":"x"},"metadata":"%1"})", "m1");
    // Differs from a in key order, in writing 1 as 1.0, in metadata and in old values, none of
    // which count for equality.
    const CrudEntry b = entry(R"({"op":"PATCH","type":"t","id":"r","data":{"b":"x","a":1.0},"old":{"a":0},"metadata":"%1"})", "m2");
    const CrudEntry c = entry(R"({"op":"PATCH","type":"t","id":"r","data":{"a":2,"b":"x"},"metadata":"%1"})", "m1");
    EXPECT_EQ(a, b);
    // Equal entries need equal hashes, or a QSet or QHash would keep both.
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, c);
    // The output keeps the key order and the 1.0 of the source, and includes the fields that
    // equality ignores.
    EXPECT_EQ(foundation::toCompactString(b.toJson()),
              R"({"op_id":3,"op":"PATCH","type":"t","id":"r","tx_id":1,"data":{"b":"x","a":1.0},"metadata":"m2","old":{"a":0}})");
}
