#include "engine_fixture.h"

using nlohmann::json;
using Rows = std::map<std::string, std::string>;

namespace {

// A synced register of "a" (Hammer) and "b" (Saw), applied at checkpoint 2.
class RestoreRowsTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        start();
        lines({checkpoint(2, {{"b1", 2}}), ops("b1", {put(1, "a", "Hammer"), put(2, "b", "Saw")}), complete(2)});
    }

    // The backend refused the oldest queued transaction: it leaves the queue and `rows` go back.
    // Answers the restore's report.
    json refuseOldest(const std::vector<std::string> &ids)
    {
        exec("DELETE FROM ps_crud WHERE tx_id = (SELECT min(tx_id) FROM ps_crud)");
        json rows = json::array();
        for (const std::string &id : ids)
            rows.push_back({{"type", "items"}, {"id", id}});
        sync_extension::Statement restore(db, "SELECT powersync_restore_rows(?)");
        restore.bind(1, rows.dump());
        EXPECT_TRUE(restore.step());
        return json::parse(restore.columnView(0));
    }

    // The backend took the oldest queued transaction, as the client records it.
    void acceptOldest()
    {
        exec("INSERT OR IGNORE INTO ps_uploaded_rows(row_type, row_id) SELECT json_extract(data, '$.type'), json_extract(data, '$.id')"
             " FROM ps_crud WHERE tx_id = (SELECT min(tx_id) FROM ps_crud);"
             "DELETE FROM ps_crud WHERE tx_id = (SELECT min(tx_id) FROM ps_crud);"
             "UPDATE ps_buckets SET target_op = 9223372036854775807 WHERE name = '$local'");
    }

    // The queue is uploaded and the service's write checkpoint is `opId`.
    void uploaded(long long opId)
    {
        exec("DELETE FROM ps_crud; UPDATE ps_buckets SET target_op = " + std::to_string(opId) + " WHERE name = '$local'");
    }

    static json report(int written, const std::vector<std::string> &waiting = {}, const std::vector<std::string> &removed = {})
    {
        const auto rowsOf = [](const std::vector<std::string> &ids) {
            json list = json::array();
            for (const std::string &id : ids)
                list.push_back({{"type", "items"}, {"id", id}});
            return list;
        };
        return {{"written", written}, {"waiting", rowsOf(waiting)}, {"removed", rowsOf(removed)}};
    }
};

TEST_F(RestoreRowsTest, ARefusedPutPatchOrDeleteReturnsToTheServicesRowsAtOnce)
{
    struct Case {
        const char *name;
        const char *change;
        std::string id;
        json report;
    };
    const std::vector<Case> cases = {
        {"a new row goes", "INSERT INTO items(id, name) VALUES ('c', 'Drill')", "c", report(1, {}, {"c"})},
        {"a changed row is the service's again", "UPDATE items SET name = 'Mallet' WHERE id = 'a'", "a", report(1)},
        {"a deleted row is back", "DELETE FROM items WHERE id = 'b'", "b", report(1)},
    };
    for (const Case &c : cases) {
        exec(c.change);
        EXPECT_EQ(refuseOldest({c.id}), c.report) << c.name;
        EXPECT_EQ(items(), (Rows{{"a", "Hammer"}, {"b", "Saw"}})) << c.name;
        EXPECT_EQ(value("SELECT count(*) FROM ps_crud"), "0") << c.name << ": restoring queues nothing";
    }
}

TEST_F(RestoreRowsTest, ARowALaterQueuedChangeTouchesIsTheServicesWithThatChangeOnTop)
{
    exec("UPDATE items SET name = 'Refused' WHERE id = 'a'");
    exec("UPDATE items SET count = 2 WHERE id = 'a'");
    EXPECT_EQ(refuseOldest({"a"}), report(1));
    EXPECT_EQ(items(), (Rows{{"a", "Hammer"}, {"b", "Saw"}}));
    EXPECT_EQ(value("SELECT count FROM items WHERE id = 'a'"), "2") << "the later change stays";
    EXPECT_EQ(value("SELECT count(*) FROM ps_crud"), "1");

    // A patch of a row the service never had leaves none.
    exec("DELETE FROM ps_crud");
    exec("INSERT INTO items(id, name) VALUES ('c', 'Refused new')");
    exec("UPDATE items SET count = 3 WHERE id = 'c'");
    EXPECT_EQ(refuseOldest({"c"}), report(1, {}, {"c"}));
    EXPECT_EQ(items(), (Rows{{"a", "Hammer"}, {"b", "Saw"}}));
}

TEST_F(RestoreRowsTest, OnlyARowWhoseOwnUploadedChangeWaitsForItsCheckpointWaits)
{
    // Another row's change went up: the refused row goes back at once.
    exec("UPDATE items SET name = 'Saw 2' WHERE id = 'b'");
    exec("UPDATE items SET name = 'Refused' WHERE id = 'a'");
    acceptOldest();
    EXPECT_EQ(refuseOldest({"a"}), report(1));
    EXPECT_EQ(items(), (Rows{{"a", "Hammer"}, {"b", "Saw 2"}}));

    // A change of the same row went up: until the service's checkpoint brings it, the copy here is old.
    exec("UPDATE items SET name = 'Hammer 2' WHERE id = 'a'");
    exec("UPDATE items SET name = 'Refused' WHERE id = 'a'");
    acceptOldest();
    EXPECT_EQ(refuseOldest({"a"}), report(0, {"a"}));
    EXPECT_EQ(items(), (Rows{{"a", "Refused"}, {"b", "Saw 2"}}));

    uploaded(4);
    lines({checkpoint(4, {{"b1", 4}}), ops("b1", {put(3, "b", "Saw 2"), put(4, "a", "Hammer 2")}), complete(4)});
    EXPECT_EQ(items(), (Rows{{"a", "Hammer 2"}, {"b", "Saw 2"}}));

    // Back again: the next refusal is undone at once.
    exec("UPDATE items SET name = 'Refused again' WHERE id = 'a'");
    EXPECT_EQ(refuseOldest({"a"}), report(1));
    EXPECT_EQ(items(), (Rows{{"a", "Hammer 2"}, {"b", "Saw 2"}}));
}

// Ops of a checkpoint still arriving are not the organisation's yet: a row they touch waits for
// the checkpoint to complete, and keeps nothing of one that fails its check.
TEST_F(RestoreRowsTest, ARowOfACheckpointHalfReceivedWaitsForItsCompletion)
{
    exec("UPDATE items SET name = 'Refused' WHERE id = 'a'");
    lines({checkpoint(3, {{"b1", 4}}), ops("b1", {put(3, "a", "Unchecked")})});
    EXPECT_EQ(refuseOldest({"a"}), report(0, {"a"}));
    EXPECT_EQ(items(), (Rows{{"a", "Refused"}, {"b", "Saw"}}));

    lines({complete(3)}); // 3 ops, not the 4 announced: the bucket is fetched again
    EXPECT_NE(items().at("a"), "Unchecked");
    lines({checkpoint(3, {{"b1", 3}}), ops("b1", {put(1, "a", "Hammer"), put(2, "b", "Saw"), put(3, "a", "Checked")}), complete(3)});
    EXPECT_EQ(items(), (Rows{{"a", "Checked"}, {"b", "Saw"}}));
}

TEST_F(RestoreRowsTest, RowsOfOtherTablesAndMalformedListsAreHandledSafely)
{
    // A type without a raw table is looked for among the untyped rows; a hostile one is only data.
    exec("INSERT INTO ps_untyped(type, id, data) VALUES ('tools', 't1', '{}')");
    sync_extension::Statement restore(db, "SELECT powersync_restore_rows(?)");
    restore.bind(1, R"([{"type":"tools","id":"t1"},{"type":"items\"; DROP TABLE ps_data__items; --","id":"a"}])");
    ASSERT_TRUE(restore.step());
    EXPECT_EQ(json::parse(restore.columnView(0)).at("written"), 1);
    EXPECT_EQ(value("SELECT count(*) FROM ps_untyped"), "0");
    EXPECT_EQ(items(), (Rows{{"a", "Hammer"}, {"b", "Saw"}}));

    for (const char *malformed : {"{}", "[1]", R"([{"type":"items"}])", R"([{"type":"items","id":3}])", "not json"}) {
        sync_extension::Statement bad(db, "SELECT powersync_restore_rows(?)");
        bad.bind(1, std::string(malformed));
        EXPECT_THROW(bad.step(), sync_extension::ExtensionError) << malformed;
    }
    EXPECT_EQ(value("SELECT count(*) FROM ps_updated_rows"), "0") << "rows written at once wait for nothing; a failed call marks nothing";
}

} // namespace
