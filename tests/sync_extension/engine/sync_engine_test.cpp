/*
 * Plays the part of the sync client and service against the engine, checking the instructions it
 * answers and the rows it leaves. Ops go into ps_oplog as they arrive; the data tables follow when
 * the checkpoint completes, provided the op counts match and no local change is still waiting for
 * its upload to be covered. A test therefore sends start, checkpoint, ops and completion in that
 * order, and some use stop and a new start to see where a bucket resumes. The last tests cover
 * lines too long for one call and lines read separately from being stored.
 */
#include "engine_fixture.h"

#include "sync_extension/sync_engine.h"

using nlohmann::json;
using Rows = std::map<std::string, std::string>;

TEST_F(EngineFixture, AFirstSyncStoresOpsAsTheyArriveAndAppliesThemAtCompletion)
{
    const json established = start();
    ASSERT_EQ(kinds(established), std::vector<std::string>{"EstablishSyncStream"});
    const json request = first(established, "EstablishSyncStream")["request"];
    EXPECT_EQ(request["client_id"], value("SELECT powersync_client_id()"));
    // No bucket is stored yet, so there is no position to resume from.
    EXPECT_EQ(request["buckets"], json::array());
    EXPECT_EQ(request["parameters"], json::object());

    const json connected = control("connection", "established");
    EXPECT_EQ(first(connected, "UpdateSyncStatus")["status"]["connected"], true);

    const json target = line(checkpoint(3, {{"b1", 3}}));
    // The checkpoint alone already gives a progress entry: 0 of 3 ops, with nothing from earlier
    // iterations.
    EXPECT_EQ(first(target, "UpdateSyncStatus")["status"]["downloading"]["buckets"]["b1"],
              json::parse(R"({"priority":3,"at_last":0,"since_last":0,"target_count":3})"));
    const json progress = line(ops("b1", {put(1, "a", "Hammer"), put(2, "b", "Saw")}));
    EXPECT_EQ(first(progress, "UpdateSyncStatus")["status"]["downloading"]["buckets"]["b1"]["since_last"], 2);
    line(ops("b1", {put(3, "c", "Drill")}));
    EXPECT_EQ(value("SELECT count(*) FROM ps_oplog"), "3") << "ops are stored as their line arrives";
    EXPECT_EQ(items(), Rows{}) << "nothing is applied before the checkpoint completes";

    const json applied = line(complete(3));
    // The order counts as well: the status without a download comes before DidCompleteSync.
    EXPECT_EQ(kinds(applied), (std::vector<std::string>{"LogLine", "UpdateSyncStatus", "DidCompleteSync"}));
    const json status = first(applied, "UpdateSyncStatus")["status"];
    EXPECT_TRUE(status["downloading"].is_null());
    // A full sync is reported under this value and not under the bucket's own priority 3.
    EXPECT_EQ(status["priority_status"][0]["priority"], 2147483647);
    EXPECT_EQ(items(), (Rows{{"a", "Hammer"}, {"b", "Saw"}, {"c", "Drill"}}));
    EXPECT_EQ(value("SELECT name FROM items WHERE id = 'c'"), "Drill");
    EXPECT_EQ(json::parse(value("SELECT powersync_offline_sync_status()"))["priority_status"][0]["has_synced"], true);

    // The next iteration resumes the bucket after its position; its progress starts at the count.
    control("stop");
    EXPECT_EQ(first(start(), "EstablishSyncStream")["request"]["buckets"], json::parse(R"([{"name":"b1","after":"3"}])"));
    control("connection", "established");
    // Three of the four ops were stored by the earlier iteration, so 4 - 3 = 1 is left to
    // download.
    EXPECT_EQ(first(line(checkpoint(4, {{"b1", 4}})), "UpdateSyncStatus")["status"]["downloading"]["buckets"]["b1"],
              json::parse(R"({"priority":3,"at_last":3,"since_last":0,"target_count":4})"));
}

// Each case feeds its lines after a start and compares the synced items at the end.
TEST_F(EngineFixture, RowsFollowTheNewestOpOfTheBucketsThatHoldThem)
{
    struct Case {
        const char *name;
        std::vector<json> lines;
        Rows expected;
    };
    // In the third case op 2 arrives before op 1, so going by arrival would give the wrong row. In
    // the fourth, b2 deletes its copy with op 3 and the row falls back to b1's op 1, although that
    // id is lower: a delete only speaks for its own bucket. A bucket is dropped simply by being
    // absent from the next checkpoint. In the last, the position is already 2, so both replayed
    // ops are ignored.
    const std::vector<Case> cases = {
        {"a delete removes the row",
         {checkpoint(2, {{"b1", 2}}), ops("b1", {put(1, "a", "Hammer"), remove(2, "a")}), complete(2)},
         {}},
        {"a later put replaces the row",
         {checkpoint(2, {{"b1", 2}}), ops("b1", {put(1, "a", "Hammer"), put(2, "a", "Mallet")}), complete(2)},
         {{"a", "Mallet"}}},
        {"the highest op id wins across buckets",
         {checkpoint(2, {{"b1", 1}, {"b2", 1}}), ops("b2", {put(2, "a", "from b2")}), ops("b1", {put(1, "a", "from b1")}), complete(2)},
         {{"a", "from b2"}}},
        {"a row stays while another bucket holds it",
         {checkpoint(3, {{"b1", 1}, {"b2", 2}}), ops("b1", {put(1, "a", "from b1")}), ops("b2", {put(2, "a", "from b2"), remove(3, "a")}),
          complete(3)},
         {{"a", "from b1"}}},
        {"a dropped bucket takes its rows",
         {checkpoint(2, {{"b1", 1}, {"b2", 1}}), ops("b1", {put(1, "a", "A")}), ops("b2", {put(2, "b", "B")}), complete(2),
          checkpoint(3, {{"b2", 1}}), complete(3)},
         {{"b", "B"}}},
        {"a row of a dropped bucket that another bucket holds stays",
         {checkpoint(2, {{"b1", 1}, {"b2", 1}}), ops("b1", {put(1, "a", "from b1")}), ops("b2", {put(2, "a", "from b2")}), complete(2),
          checkpoint(3, {{"b1", 1}}), complete(3)},
         {{"a", "from b1"}}},
        {"ops at or below the position are skipped",
         {checkpoint(2, {{"b1", 2}}), ops("b1", {put(1, "a", "A"), put(2, "b", "B")}), ops("b1", {put(1, "a", "replayed"), put(2, "b", "replayed")}),
          complete(2)},
         {{"a", "A"}, {"b", "B"}}},
    };
    for (const Case &c : cases) {
        // Op ids start at 1 again in each case; without the clear, the positions left by the case
        // before would make the engine skip them.
        exec("SELECT powersync_clear(0)");
        start();
        control("connection", "established");
        lines(c.lines);
        EXPECT_EQ(items(), c.expected) << c.name;
        control("stop");
    }
}

TEST_F(EngineFixture, RowsNeverSentAndLocalOnlyTablesAreLeftAlone)
{
    // Written straight to the table beneath the view, so no upload is queued that would hold back
    // the checkpoint below.
    exec("INSERT INTO ps_data__items(id, data) VALUES ('mine', '{\"name\":\"Own\"}')");
    exec("INSERT INTO inactive_local_items(id, name) VALUES ('l', 'Local')");
    start();
    // Op 2 uses the local-only table's name and the id of its existing row, so a write that
    // reached that table would replace the name "Local".
    lines({checkpoint(2, {{"b1", 2}}), ops("b1", {put(1, "a", "A"), put(2, "l", "into local?", "local_items")}), complete(2)});
    EXPECT_EQ(items(), (Rows{{"a", "A"}, {"mine", "Own"}}));
    EXPECT_EQ(value("SELECT name FROM inactive_local_items WHERE id = 'l'"), "Local");
    EXPECT_EQ(value("SELECT type || '/' || id FROM ps_untyped"), "local_items/l") << "a local-only table is not synced";
}

TEST_F(EngineFixture, ReplayedOpsAndASecondCompletionWriteNothing)
{
    // The triggers count writes to the table itself, because a rewrite with identical data could
    // not be seen in the rows.
    exec("CREATE TABLE writes(n INTEGER); INSERT INTO writes VALUES (0);"
         "CREATE TRIGGER count_insert AFTER INSERT ON ps_data__items BEGIN UPDATE writes SET n = n + 1; END;"
         "CREATE TRIGGER count_update AFTER UPDATE ON ps_data__items BEGIN UPDATE writes SET n = n + 1; END;"
         "CREATE TRIGGER count_delete AFTER DELETE ON ps_data__items BEGIN UPDATE writes SET n = n + 1; END;");
    // The comma operator runs the whole first sync and then yields the rowid, which is compared
    // again after the update at the end.
    const std::string rowid = (start(), lines({checkpoint(2, {{"b1", 2}}), ops("b1", {put(1, "a", "A"), put(2, "b", "B")}), complete(2)}),
                               value("SELECT rowid FROM ps_data__items WHERE id = 'a'"));
    EXPECT_EQ(value("SELECT n FROM writes"), "2");

    line(complete(2));
    // Ops 1 and 2 are at or below the stored position and are skipped; op 3 is new, but its data
    // equals the stored row, so the count stays at 2.
    lines({checkpoint(3, {{"b1", 3}}), ops("b1", {put(1, "a", "replayed"), put(2, "b", "replayed"), put(3, "a", "A")}), complete(3)});
    EXPECT_EQ(value("SELECT n FROM writes"), "2") << "identical data writes nothing";

    lines({checkpoint(4, {{"b1", 4}}), ops("b1", {put(4, "a", "Changed")}), complete(4)});
    EXPECT_EQ(value("SELECT n FROM writes"), "3");
    // Replacing the row by delete and insert would give it a new rowid, so this shows a real
    // UPDATE.
    EXPECT_EQ(value("SELECT rowid FROM ps_data__items WHERE id = 'a'"), rowid) << "an update keeps the rowid";
}

TEST_F(EngineFixture, AWrongCountDownloadsTheBucketAgainAndAppliesNothing)
{
    start();
    // b1 has its 2 ops, but b2 has 1 of 3. One wrong bucket holds back the whole checkpoint, so
    // the rows of b1 are not applied either.
    const json answer = lines({checkpoint(3, {{"b1", 2}, {"b2", 3}}), ops("b1", {put(1, "a", "A"), put(2, "b", "B")}),
                               ops("b2", {put(3, "c", "C")}), complete(3)});
    EXPECT_EQ(kinds(answer).back(), "CloseSyncStream");
    EXPECT_EQ(first(answer, "CloseSyncStream")["hide_disconnect"], false);
    EXPECT_NE(first(answer, "LogLine")["line"].get<std::string>().find("\"b2\" received 1 ops where the checkpoint counts 3"),
              std::string::npos);
    EXPECT_EQ(items(), Rows{});

    control("stop");
    // Only the bucket that failed starts over: b1 keeps its position 2 while b2 goes back to 0.
    EXPECT_EQ(first(start(), "EstablishSyncStream")["request"]["buckets"],
              json::parse(R"([{"name":"b1","after":"2"},{"name":"b2","after":"0"}])"));
    // b2 now gets its three ops, of which the last deletes "d" again. Nothing is sent for b1,
    // whose rows come from the ops stored before the failure.
    lines({checkpoint(4, {{"b1", 2}, {"b2", 3}}), ops("b2", {put(3, "c", "C"), put(4, "d", "D"), remove(5, "d")}), complete(4)});
    EXPECT_EQ(items(), (Rows{{"a", "A"}, {"b", "B"}, {"c", "C"}}));
}

TEST_F(EngineFixture, AQueuedLocalChangeSurvivesUntilACheckpointCoversItsUpload)
{
    start();
    lines({checkpoint(1, {{"b1", 1}}), ops("b1", {put(1, "a", "Server")}), complete(1)});
    // An update through the view also queues an entry in ps_crud, and that entry is what blocks
    // the next checkpoint.
    exec("UPDATE items SET name = 'Mine' WHERE id = 'a'");

    // The counts match here, so the stream is not closed: the checkpoint is only logged and waits.
    const json waiting = lines({checkpoint(2, {{"b1", 2}}), ops("b1", {put(2, "a", "Server again")}), complete(2)});
    EXPECT_EQ(kinds(waiting).back(), "LogLine");
    EXPECT_EQ(items(), (Rows{{"a", "Mine"}})) << "not applied while the change is queued";

    // The upload completes: the queue empties and the client waits for a write checkpoint.
    exec("DELETE FROM ps_crud; UPDATE ps_buckets SET target_op = 9223372036854775807 WHERE name = '$local'");
    // The target is now the largest signed 64-bit number, which checkpoint 2 cannot reach, so the
    // call only logs. It stands until the actual write checkpoint is put in its place.
    EXPECT_EQ(kinds(control("completed_upload")), std::vector<std::string>{"LogLine"});
    EXPECT_EQ(items(), (Rows{{"a", "Mine"}}));

    // The write checkpoint (3) is beyond the waiting checkpoint (2): still not covered.
    exec("UPDATE ps_buckets SET target_op = 3 WHERE name = '$local'");
    control("completed_upload");
    EXPECT_EQ(items(), (Rows{{"a", "Mine"}}));

    // The service sends the uploaded change back in a checkpoint that covers it.
    const json applied = lines({checkpoint(3, {{"b1", 3}}), ops("b1", {put(3, "a", "Mine")}), complete(3)});
    // Checkpoint 3 reaches the target of 3 and the queue is empty, so both conditions hold and the
    // rows are applied.
    EXPECT_EQ(kinds(applied).back(), "DidCompleteSync");
    EXPECT_EQ(items(), (Rows{{"a", "Mine"}}));
}

TEST_F(EngineFixture, AWaitingCheckpointIsAppliedOnCompletedUploadOnceCovered)
{
    start();
    exec("INSERT INTO items(id, name) VALUES ('mine', 'Mine')");
    // The checkpoint's op id and the bucket's count are independent: one op with id 2 makes a
    // count of 1.
    lines({checkpoint(2, {{"b1", 1}}), ops("b1", {put(2, "a", "A")}), complete(2)});
    EXPECT_EQ(items(), (Rows{{"mine", "Mine"}}));
    exec("DELETE FROM ps_crud; UPDATE ps_buckets SET target_op = 2 WHERE name = '$local'");
    // The queue is empty and the target 2 is no higher than the waiting checkpoint's 2, so this
    // call applies it without any further line. The row "mine" stays, since no bucket ever held
    // it.
    EXPECT_EQ(kinds(control("completed_upload")), (std::vector<std::string>{"LogLine", "UpdateSyncStatus", "DidCompleteSync"}));
    EXPECT_EQ(items(), (Rows{{"a", "A"}, {"mine", "Mine"}}));
}

TEST_F(EngineFixture, TableNamesFromLinesNeverBecomeSql)
{
    // The queued insert is removed at once, as it would otherwise keep the checkpoint below from
    // being applied.
    exec("INSERT INTO labels(id, name) VALUES ('l1', 'Shelf'); DELETE FROM ps_crud;");
    // The double quote would end a quoted identifier if the name were pasted into a statement.
    const std::string hostile = "items\"; DROP TABLE ps_data__labels; --";
    start();
    lines({checkpoint(2, {{"b1", 2}}), ops("b1", {put(1, "x", "X", hostile), put(2, "y", "Y", "items; DELETE FROM ps_data__labels")}),
           complete(2)});
    EXPECT_EQ(value("SELECT count(*) FROM labels"), "1");
    EXPECT_EQ(items(), Rows{});
    // Names that match no table are kept letter for letter as the type of an untyped row.
    EXPECT_EQ(column("SELECT type FROM ps_untyped ORDER BY id"), (std::vector<std::string>{hostile, "items; DELETE FROM ps_data__labels"}));
}

TEST_F(EngineFixture, RowsOfAnUnknownTableWaitUntilASchemaHasIt)
{
    start();
    lines({checkpoint(1, {{"b1", 1}}), ops("b1", {put(1, "t1", "Tool", "tools")}), complete(1)});
    EXPECT_EQ(value("SELECT id || ' ' || data FROM ps_untyped"), R"(t1 {"name":"Tool"})");

    json withTools = schema();
    withTools["tables"].push_back({{"name", "tools"}, {"columns", {{{"name", "name"}, {"type", "TEXT"}}}}, {"indexes", json::array()}});
    // Installing the schema moves the waiting row into its new table by itself; no line is sent
    // again.
    replaceSchema(withTools);
    EXPECT_EQ(value("SELECT name FROM tools WHERE id = 't1'"), "Tool");
    EXPECT_EQ(value("SELECT count(*) FROM ps_untyped"), "0");
}

TEST_F(EngineFixture, TextAndBsonLinesGiveTheSameAnswersAndRows)
{
    // The script mixes accented text, a delete, a line kind the engine does not know and a
    // keepalive short enough to ask for credentials, so both decoders meet more than plain puts.
    const std::vector<json> script = {checkpoint(4, {{"b1", 3}, {"b2", 1}}),
                                      ops("b1", {put(1, "a", "Kůň"), put(2, "b", "B"), remove(3, "b")}),
                                      ops("b2", {put(4, "c", "C")}),
                                      json{{"future_kind", {{"x", 1}}}},
                                      keepalive(25),
                                      complete(4)};
    auto run = [&](bool asBson) {
        // Both runs use the same op ids, so the second needs the first one's positions gone to
        // store anything.
        exec("SELECT powersync_clear(0)");
        binary = asBson;
        start();
        json answers = lines(script);
        for (json &instruction : answers) {
            if (instruction.contains("UpdateSyncStatus"))
                instruction["UpdateSyncStatus"]["status"]["priority_status"] = nullptr; // times differ
        }
        control("stop");
        return std::make_pair(answers, items());
    };
    const auto text = run(false);
    const auto bson = run(true);
    EXPECT_EQ(text.first, bson.first);
    EXPECT_EQ(text.second, bson.second);
    EXPECT_EQ(text.second, (Rows{{"a", "Kůň"}, {"c", "C"}}));
}

TEST_F(EngineFixture, KeepalivesAndRefreshedTokensGiveTheTokenInstructions)
{
    start();
    struct Case {
        json input;
        const char *expected;
    };
    // The cases share one iteration and depend on their order. At 30 seconds the engine asks for
    // credentials; at 10 it stays quiet because it has already asked. At zero or below the token
    // has expired, so it asks regardless and closes the stream each time.
    const std::vector<Case> cases = {
        {keepalive(600), "[]"},
        {keepalive(30), R"([{"FetchCredentials":{"did_expire":false}}])"},
        {keepalive(10), "[]"},
        {keepalive(0), R"([{"FetchCredentials":{"did_expire":true}},{"CloseSyncStream":{"hide_disconnect":false}}])"},
        {keepalive(-5), R"([{"FetchCredentials":{"did_expire":true}},{"CloseSyncStream":{"hide_disconnect":false}}])"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(line(c.input), json::parse(c.expected)) << c.input;
    // Fresh credentials close the stream too, but with hide_disconnect set, unlike an expired
    // token.
    EXPECT_EQ(control("refreshed_token"), json::parse(R"([{"CloseSyncStream":{"hide_disconnect":true}}])"));

    // A new iteration may ask again.
    control("stop");
    start();
    EXPECT_EQ(kinds(line(keepalive(20))), std::vector<std::string>{"FetchCredentials"});
}

TEST_F(EngineFixture, MalformedLinesFailTheCallAndStoreNothing)
{
    auto nested = [](int levels) {
        json value = 1;
        for (int i = 0; i < levels; ++i)
            value = json::array({value});
        return value;
    };
    // The line itself, its "ops" object, the list of ops, the op and "data" are five levels.
    json deepestAllowed = put(2, "deep", "x");
    // 5 + 59 = 64 levels, the most that is accepted; the 60 used for the next op make 65.
    deepestAllowed["data"]["name"] = nested(59);
    json tooDeep = put(2, "deep", "x");
    tooDeep["data"]["name"] = nested(60);

    start();
    // The checkpoint announces b1, so the ops below fail for their own form and are not merely
    // skipped as outside the checkpoint.
    line(checkpoint(9, {{"b1", 9}}));
    // Where a valid put comes before the bad op, the empty ps_oplog shows that the whole line is
    // refused and not just its faulty part. The op id 9223372036854775808 is 2^63, one more than a
    // signed 64-bit number holds.
    const std::vector<std::pair<const char *, std::string>> cases = {
        {"not JSON", "{\"ops\":"},
        {"not an object", "[1]"},
        {"two kinds", R"({"keepalive":{"token_expires_in":5},"ops":{}})"},
        {"op id as a number", ops("b1", {{{"op_id", 1}, {"op", "DELETE"}, {"table", "items"}, {"id", "a"}}}).dump()},
        {"op id not decimal", ops("b1", {{{"op_id", "0x1"}, {"op", "DELETE"}, {"table", "items"}, {"id", "a"}}}).dump()},
        {"op id beyond 64 bits", ops("b1", {{{"op_id", "9223372036854775808"}, {"op", "DELETE"}, {"table", "items"}, {"id", "a"}}}).dump()},
        {"a put without data", ops("b1", {put(1, "a", "A"), {{"op_id", "2"}, {"op", "PUT"}, {"table", "items"}, {"id", "b"}}}).dump()},
        {"an unknown op", ops("b1", {{{"op_id", "1"}, {"op", "PATCH"}, {"table", "items"}, {"id", "a"}, {"data", json::object()}}}).dump()},
        {"nesting over 64 levels", ops("b1", {put(1, "a", "A"), tooDeep}).dump()},
        {"a reserved bucket", checkpoint(9, {{"$local", 1}}).dump()},
    };
    for (const auto &[name, text] : cases) {
        sync_extension::Statement query(db, "SELECT powersync_control('line_text', ?)");
        query.bind(1, text);
        bool failed = false;
        try {
            query.step();
        } catch (const sync_extension::ExtensionError &error) {
            // Searching backwards from position 0 can match only at the start, so this tests for
            // the prefix.
            failed = std::string(error.what()).rfind("malformed sync line", 0) == 0;
        }
        EXPECT_TRUE(failed) << name;
        EXPECT_EQ(value("SELECT count(*) FROM ps_oplog"), "0") << name;
    }
    // The BSON form is held to the same depth.
    binary = true;
    EXPECT_THROW(line(ops("b1", {tooDeep})), sync_extension::ExtensionError);
    EXPECT_EQ(kinds(line(ops("b1", {deepestAllowed}))), std::vector<std::string>{"UpdateSyncStatus"});
    // A kind that is one letter off is an unknown line, not a malformed one: it is logged and the
    // call succeeds.
    EXPECT_EQ(kinds(line(json{{"checkpoint_completed", json::object()}})), std::vector<std::string>{"LogLine"});
    EXPECT_EQ(control("line_text", ""), json::array()) << "an empty line is skipped";
}

TEST_F(EngineFixture, OpsOutsideTheCheckpointAndCallsOutOfTurnAreRefusedOrSkipped)
{
    EXPECT_THROW(control("line_text", keepalive(600).dump()), sync_extension::ExtensionError) << "no iteration started";
    start();
    // No checkpoint has arrived in this iteration, so neither the ops nor the completion after
    // them has anything to belong to; both are skipped with a warning, while the calls further
    // down throw.
    EXPECT_EQ(first(line(ops("b9", {put(1, "a", "A")})), "LogLine")["severity"], "WARNING");
    EXPECT_EQ(first(line(complete(5)), "LogLine")["severity"], "WARNING");
    EXPECT_THROW(control("connection", "maybe"), sync_extension::ExtensionError);
    EXPECT_THROW(control("dance"), sync_extension::ExtensionError);
    EXPECT_EQ(value("SELECT count(*) FROM ps_oplog"), "0");
}

TEST_F(EngineFixture, ClearEmptiesTheSyncState)
{
    start();
    lines({checkpoint(3, {{"b1", 3}}), ops("b1", {put(1, "a", "A"), put(2, "t", "T", "tools")}), complete(3)});
    // This checkpoint never completes, so the clear meets pending ops as well as applied and
    // untyped rows.
    lines({checkpoint(4, {{"b1", 4}}), ops("b1", {put(4, "b", "B")})});
    exec("SELECT powersync_clear(1)");
    for (const char *table : {"ps_oplog", "ps_updated_rows", "ps_untyped", "ps_sync_state", "ps_data__items"})
        EXPECT_EQ(value(std::string("SELECT count(*) FROM ") + table), "0") << table;
    // The "$local" entry remains, as it carries the upload target rather than downloaded data.
    EXPECT_EQ(column("SELECT name FROM ps_buckets"), std::vector<std::string>{"$local"});
}

TEST_F(EngineFixture, ALongLineIsStoredInPartsEachItsOwnCallAndAnyOtherLineFinishesItFirst)
{
    const std::size_t part = sync_extension::SyncEngine::kOpsPerCall;
    // Two full parts and a rest of 7, so the line needs exactly three calls.
    const std::size_t total = 2 * part + 7;
    std::vector<json> many;
    for (std::size_t i = 1; i <= total; ++i)
        many.push_back(put((long long)i, "i" + std::to_string(i), "n"));
    start();
    control("connection", "established");
    // One op more is announced than the line brings, so the bucket is still short when the line
    // has been stored.
    line(checkpoint((long long)total + 1, {{"b1", int(total) + 1}}));

    const json opening = line(ops("b1", many));
    EXPECT_EQ(kinds(opening), std::vector<std::string>{"ContinueLine"});
    EXPECT_EQ(value("SELECT count(*) FROM ps_oplog"), std::to_string(part));
    EXPECT_EQ(value("SELECT last_op FROM ps_buckets WHERE name = 'b1'"), std::to_string(part)) << "each part is a resumable point";
    EXPECT_EQ(kinds(control("line_continue")), std::vector<std::string>{"ContinueLine"});
    const json last = control("line_continue");
    // The status comes with the last part only; the parts before it answer just ContinueLine.
    EXPECT_EQ(kinds(last), std::vector<std::string>{"UpdateSyncStatus"});
    EXPECT_EQ(value("SELECT count(*) FROM ps_oplog"), std::to_string(total));
    EXPECT_EQ(kinds(control("line_continue")), std::vector<std::string>{}) << "nothing pending: nothing to do";

    // A line that arrives while one is pending comes after all of it: the completion counts it.
    std::vector<json> more;
    // These ops run from total + 1 to total + part + 1, which is both the op id and the count of
    // the new checkpoint.
    for (std::size_t i = 0; i < part + 1; ++i)
        more.push_back(put((long long)(total + 1 + i), "j" + std::to_string(i), "m"));
    line(checkpoint((long long)(total + part + 1), {{"b1", int(total + part + 1)}}));
    EXPECT_EQ(kinds(line(ops("b1", more))), std::vector<std::string>{"ContinueLine"});
    // One op of the line before is still pending here. Were the completion handled first, the
    // count would be one short and the checkpoint would fail.
    const json applied = line(complete((long long)(total + part + 1)));
    EXPECT_EQ(first(applied, "DidCompleteSync"), json::object());
    EXPECT_EQ(items().size(), total + part + 1);
}

// The client hands every received line over outside its write transaction: reading decodes and
// keeps the line, writing nothing, and "line_continue" calls store it.
TEST_F(EngineFixture, AReadLineWritesNothingAndTheContinuationsStoreIt)
{
    const std::size_t part = sync_extension::SyncEngine::kOpsPerCall;
    std::vector<json> many;
    for (std::size_t i = 1; i <= part + 3; ++i)
        many.push_back(put((long long)i, "i" + std::to_string(i), "n"));
    auto read = [&](const json &l) {
        // Reads that are expected to throw call control() directly instead, because an exception
        // here would skip the line that makes the connection writable again.
        exec("PRAGMA query_only = 1"); // any write fails the call
        const json answer = control("read_line_text", l.dump());
        exec("PRAGMA query_only = 0");
        return answer;
    };

    EXPECT_THROW(control("read_line_text", keepalive(600).dump()), sync_extension::ExtensionError) << "no iteration started";
    start();
    control("connection", "established");
    // Even a checkpoint, which line_text would answer with a status, only asks to be continued:
    // its bucket is not stored until the next call.
    EXPECT_EQ(kinds(read(checkpoint((long long)part + 3, {{"b1", int(part) + 3}}))), std::vector<std::string>{"ContinueLine"});
    EXPECT_EQ(value("SELECT count(*) FROM ps_buckets WHERE name = 'b1'"), "0");
    EXPECT_EQ(kinds(control("line_continue")), std::vector<std::string>{"UpdateSyncStatus"});

    EXPECT_EQ(kinds(read(ops("b1", many))), std::vector<std::string>{"ContinueLine"});
    // A second read is refused while a line is pending, but the pending line is kept, as the
    // continuations below show.
    EXPECT_THROW(control("read_line_text", keepalive(600).dump()), sync_extension::ExtensionError) << "the line before comes first";
    EXPECT_EQ(value("SELECT count(*) FROM ps_oplog"), "0");
    EXPECT_EQ(kinds(control("line_continue")), std::vector<std::string>{"ContinueLine"});
    EXPECT_EQ(value("SELECT count(*) FROM ps_oplog"), std::to_string(part));
    // part + 3 ops take two continuations, a full part and then the last 3.
    EXPECT_EQ(kinds(control("line_continue")), std::vector<std::string>{"UpdateSyncStatus"});

    // A malformed line fails its read and leaves nothing to continue; an empty one asks for nothing.
    EXPECT_THROW(control("read_line_text", R"({"ops":{"bucket":"b1","ops":[{"op_id":"x"}]}})"), sync_extension::ExtensionError);
    EXPECT_EQ(kinds(control("read_line_text", "")), std::vector<std::string>{});
    EXPECT_EQ(kinds(control("line_continue")), std::vector<std::string>{});

    // A line read and not continued is handled before any other call; "stop" drops it.
    read(complete((long long)part + 3));
    // The pending completion is handled inside this call, so its DidCompleteSync appears in the
    // answer to completed_upload.
    EXPECT_EQ(first(control("completed_upload"), "DidCompleteSync"), json::object());
    EXPECT_EQ(items().size(), part + 3);
    read(ops("b1", {put((long long)part + 4, "late", "L")}));
    // Stopping is the exception: the op read just before is discarded without being stored.
    control("stop");
    EXPECT_EQ(value("SELECT count(*) FROM ps_oplog WHERE row_id = 'late'"), "0");
}
