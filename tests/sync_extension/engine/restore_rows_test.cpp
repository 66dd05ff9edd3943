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
    long long refuseOldest(const std::vector<std::string> &ids)
    {
        exec("DELETE FROM ps_crud WHERE tx_id = (SELECT min(tx_id) FROM ps_crud)");
        json rows = json::array();
        for (const std::string &id : ids)
            rows.push_back({{"type", "items"}, {"id", id}});
        sync_extension::Statement restore(db, "SELECT powersync_restore_rows(?)");
        restore.bind(1, rows.dump());
        EXPECT_TRUE(restore.step());
        return restore.columnInt(0);
    }

    // The queue is uploaded and the service's write checkpoint is `opId`.
    void uploaded(long long opId)
    {
        exec("DELETE FROM ps_crud; UPDATE ps_buckets SET target_op = " + std::to_string(opId) + " WHERE name = '$local'");
    }
};

TEST_F(RestoreRowsTest, ARefusedPutPatchOrDeleteReturnsToTheServicesRowsAtOnce)
{
    struct Case {
        const char *name;
        const char *change;
        std::string id;
        Rows expected;
    };
    const std::vector<Case> cases = {
        {"a new row goes", "INSERT INTO items(id, name) VALUES ('c', 'Drill')", "c", {{"a", "Hammer"}, {"b", "Saw"}}},
        {"a changed row is the service's again", "UPDATE items SET name = 'Mallet' WHERE id = 'a'", "a", {{"a", "Hammer"}, {"b", "Saw"}}},
        {"a deleted row is back", "DELETE FROM items WHERE id = 'b'", "b", {{"a", "Hammer"}, {"b", "Saw"}}},
    };
    for (const Case &c : cases) {
        exec(c.change);
        EXPECT_EQ(refuseOldest({c.id}), 1) << c.name;
        EXPECT_EQ(items(), c.expected) << c.name;
        EXPECT_EQ(value("SELECT count(*) FROM ps_crud"), "0") << c.name << ": restoring queues nothing";
    }
}

TEST_F(RestoreRowsTest, ARowALaterQueuedChangeTouchesWaitsForTheCheckpointAfterItsUpload)
{
    exec("UPDATE items SET name = 'Refused' WHERE id = 'a'");
    exec("UPDATE items SET count = 2 WHERE id = 'a'");
    EXPECT_EQ(refuseOldest({"a"}), 0);
    EXPECT_EQ(items(), (Rows{{"a", "Refused"}, {"b", "Saw"}})) << "the later change is still to go up";
    EXPECT_EQ(value("SELECT count(*) FROM ps_crud"), "1");

    // The later change went up; the service sends the row with it and without the refused name.
    uploaded(3);
    lines({checkpoint(3, {{"b1", 3}}),
           ops("b1", {{{"op_id", "3"}, {"op", "PUT"}, {"table", "items"}, {"id", "a"}, {"data", {{"name", "Hammer"}, {"count", 2}}}}}),
           complete(3)});
    EXPECT_EQ(items(), (Rows{{"a", "Hammer"}, {"b", "Saw"}}));
    EXPECT_EQ(value("SELECT count FROM items WHERE id = 'a'"), "2");
}

TEST_F(RestoreRowsTest, WhileAnUploadedChangeWaitsForItsCheckpointTheRowWaitsToo)
{
    // Another change went up: until the service's checkpoint brings it, the rows it holds are old.
    exec("UPDATE items SET name = 'Saw 2' WHERE id = 'b'");
    exec("UPDATE items SET name = 'Refused' WHERE id = 'a'");
    exec("DELETE FROM ps_crud WHERE tx_id = (SELECT min(tx_id) FROM ps_crud);"
         "UPDATE ps_buckets SET target_op = 9223372036854775807 WHERE name = '$local'");
    EXPECT_EQ(refuseOldest({"a"}), 0);
    EXPECT_EQ(items(), (Rows{{"a", "Refused"}, {"b", "Saw 2"}}));

    uploaded(3);
    lines({checkpoint(3, {{"b1", 3}}), ops("b1", {put(3, "b", "Saw 2")}), complete(3)});
    EXPECT_EQ(items(), (Rows{{"a", "Hammer"}, {"b", "Saw 2"}}));

    // Covered again: the next refusal is undone at once.
    exec("UPDATE items SET name = 'Refused again' WHERE id = 'a'");
    EXPECT_EQ(refuseOldest({"a"}), 1);
    EXPECT_EQ(items(), (Rows{{"a", "Hammer"}, {"b", "Saw 2"}}));
}

TEST_F(RestoreRowsTest, RowsOfOtherTablesAndMalformedListsAreHandledSafely)
{
    // A type without a raw table is looked for among the untyped rows; a hostile one is only data.
    exec("INSERT INTO ps_untyped(type, id, data) VALUES ('tools', 't1', '{}')");
    sync_extension::Statement restore(db, "SELECT powersync_restore_rows(?)");
    restore.bind(1, R"([{"type":"tools","id":"t1"},{"type":"items\"; DROP TABLE ps_data__items; --","id":"a"}])");
    ASSERT_TRUE(restore.step());
    EXPECT_EQ(restore.columnInt(0), 1);
    EXPECT_EQ(value("SELECT count(*) FROM ps_untyped"), "0");
    EXPECT_EQ(items(), (Rows{{"a", "Hammer"}, {"b", "Saw"}}));

    for (const char *malformed : {"{}", "[1]", R"([{"type":"items"}])", R"([{"type":"items","id":3}])", "not json"}) {
        sync_extension::Statement bad(db, "SELECT powersync_restore_rows(?)");
        bad.bind(1, std::string(malformed));
        EXPECT_THROW(bad.step(), sync_extension::ExtensionError) << malformed;
    }
    EXPECT_EQ(value("SELECT count(*) FROM ps_updated_rows"), "2") << "a failed call marks nothing";
}

} // namespace
