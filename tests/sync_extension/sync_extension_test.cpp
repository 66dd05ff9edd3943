/*
 * Exercises the extension through SQL on a live in-memory database, plus the JSON diff function on
 * its own. Most tests install a schema, write through its views, and then compare three places:
 * the views, the raw ps_data tables under them, and the upload queue in ps_crud. Others look at
 * SQLite's own bookkeeping, such as the schema version and query plans, to show that a schema is
 * not rebuilt needlessly and that indexes are used. Order matters within a test, since later
 * expectations count on rows and queue entries left by earlier statements.
 */
#include "extension_fixture.h"

#include "sync_extension/json_diff.h"

using nlohmann::json;

namespace {

// Returns the message of the exception the action throws. The marker for no exception differs from
// the messages expected below, so a statement that wrongly succeeds fails its check.
std::string errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &error) {
        return error.what();
    }
    return "<no error>";
}

} // namespace

TEST_F(ExtensionFixture, ReportsASupportedVersionAndKeepsItsTablesAcrossInit)
{
    EXPECT_EQ(value("SELECT powersync_rs_version()"), "0.4.10");
    const std::string clientId = value("SELECT powersync_client_id()");
    EXPECT_EQ(clientId.size(), 36u);
    // A second init on the same database must keep the client id and must not add another "$local"
    // bucket.
    exec("SELECT powersync_init()");
    EXPECT_EQ(value("SELECT powersync_client_id()"), clientId);
    EXPECT_EQ(column("SELECT name || ':' || target_op FROM ps_buckets"), std::vector<std::string>{"$local:0"});
    // Both sides are parsed, so the order of members and the spacing do not matter.
    EXPECT_EQ(json::parse(value("SELECT powersync_offline_sync_status()")),
              json::parse(R"({"connected":false,"connecting":false,"priority_status":[],"downloading":null,"streams":[]})"));
    // A row here shows up in the status as one entry of priority_status, with has_synced true and
    // the second value as last_synced_at.
    exec("INSERT INTO ps_sync_state VALUES (2147483647, 60)");
    EXPECT_EQ(json::parse(value("SELECT powersync_offline_sync_status()"))["priority_status"],
              json::parse(R"([{"priority":2147483647,"has_synced":true,"last_synced_at":60}])"));
}

TEST_F(ExtensionFixture, ViewsFollowTheSchemaAndRawRowsSurviveAReplacement)
{
    // "items" is now the view of the local-only table, so the insert below lands in
    // ps_data_local__local_items.
    replaceSchema(itemsSchema(false));
    exec("INSERT INTO items(id, name, count) VALUES ('l1', 'Local', 2)");
    // Compared as text, so this also fixes the order of the members: that of the schema's columns,
    // name before count.
    EXPECT_EQ(value("SELECT data FROM ps_data_local__local_items WHERE id = 'l1'"), R"({"name":"Local","count":2})");
    EXPECT_TRUE(crud().empty()) << "local-only writes are not queued";

    // The swap changes which raw table "items" reads. Row l1 stays in the local raw table and is
    // now reached through inactive_local_items, while "items" reads the synced table, which is
    // still empty.
    replaceSchema(itemsSchema(true));
    EXPECT_EQ(column("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name"),
              (std::vector<std::string>{"inactive_local_items", "items"}));
    EXPECT_EQ(value("SELECT name || '/' || count FROM inactive_local_items"), "Local/2");
    EXPECT_EQ(value("SELECT count(*) FROM items"), "0");

    // The index on the raw table serves queries on the view.
    sync_extension::Statement plan(db, "EXPLAIN QUERY PLAN SELECT id FROM items WHERE name = 'x'");
    // The statement must be on a row before its columns are read. Column 3 of EXPLAIN QUERY PLAN
    // is the text that names the index.
    ASSERT_TRUE(plan.step());
    EXPECT_NE(plan.columnText(3)->find("USING INDEX ps_data__items__items_name"), std::string::npos) << *plan.columnText(3);

    // Replacing with the same schema again keeps the index as it is.
    const std::string indexSql = value("SELECT sql FROM sqlite_master WHERE name = 'ps_data__items__items_name'");
    replaceSchema(itemsSchema(true));
    EXPECT_EQ(value("SELECT sql FROM sqlite_master WHERE name = 'ps_data__items__items_name'"), indexSql);
}

TEST_F(ExtensionFixture, ReplacingWithTheSchemaInForceChangesNothingUnlessAViewIsMissing)
{
    replaceSchema(itemsSchema(true));
    // SQLite raises schema_version whenever the database schema changes, so an equal value shows
    // that nothing was dropped and made again, even with the same result.
    const std::string version = value("PRAGMA schema_version");
    replaceSchema(itemsSchema(true));
    EXPECT_EQ(value("PRAGMA schema_version"), version) << "the same schema again rebuilds nothing";

    // The schema passed next is the same as before, so comparing it with the previous one would
    // find no difference; the missing view has to be noticed in the database itself.
    exec("DROP VIEW inactive_local_items");
    replaceSchema(itemsSchema(true));
    EXPECT_EQ(column("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name"),
              (std::vector<std::string>{"inactive_local_items", "items"}));

    // A real change renames both views, and the old names must be gone from the list.
    replaceSchema(itemsSchema(false));
    EXPECT_EQ(column("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name"),
              (std::vector<std::string>{"inactive_synced_items", "items"}));
}

// Six writes leave five queue entries, because the one through the local view is not queued: put
// a, put b, patch a, delete b, and put c from its own transaction.
TEST_F(ExtensionFixture, OneWriteTransactionThroughSyncedViewsSharesOneTransactionId)
{
    replaceSchema(itemsSchema(true));
    exec("BEGIN");
    exec("INSERT INTO items(id, name, count) VALUES ('a', 'Hammer', 1)");
    exec("INSERT INTO items(id, name, count) VALUES ('b', 'Saw', 2)");
    exec("UPDATE items SET count = 5 WHERE id = 'a'");
    exec("INSERT INTO inactive_local_items(id, name) VALUES ('x', 'not queued')");
    exec("DELETE FROM items WHERE id = 'b'");
    exec("COMMIT");
    exec("INSERT INTO items(id, name) VALUES ('c', 'Drill')");

    auto entries = crud();
    ASSERT_EQ(entries.size(), 5u);
    // Entries 1 to 3 share the id of entry 0. Entry 4 was written after the commit and needs a
    // greater id.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(entries[i].first, entries[0].first);
    EXPECT_GT(entries[4].first, entries[0].first);

    EXPECT_EQ(entries[0].second, json::parse(R"({"op":"PUT","type":"items","id":"a","data":{"name":"Hammer","count":1}})"));
    // An update queues only the columns that changed, here count from 1 to 5, and leaves out the
    // name.
    EXPECT_EQ(entries[2].second, json::parse(R"({"op":"PATCH","type":"items","id":"a","data":{"count":5}})"));
    EXPECT_EQ(entries[3].second, json::parse(R"({"op":"DELETE","type":"items","id":"b"})"));
    // A put carries the table's full set of columns, so the count that was not given appears as
    // null.
    EXPECT_EQ(entries[4].second["data"], json::parse(R"({"name":"Drill","count":null})"));
    // Rows a and c remain, since b was deleted inside the transaction.
    EXPECT_EQ(value("SELECT count(*) FROM ps_data__items"), "2");
}

TEST_F(ExtensionFixture, TransactionIdsStayDistinctAfterARolledBackSavepoint)
{
    replaceSchema(itemsSchema(true));
    exec("BEGIN");
    exec("SAVEPOINT s");
    exec("INSERT INTO items(id, name) VALUES ('a', 'rolled back')");
    // Undoes the table changes made since the savepoint, including the queue entry for a, but the
    // transaction stays open. Entries for b and c remain, and c, written in a later transaction,
    // must not reuse the id of b.
    exec("ROLLBACK TO s");
    exec("INSERT INTO items(id, name) VALUES ('b', 'kept')");
    exec("COMMIT");
    exec("INSERT INTO items(id, name) VALUES ('c', 'next')");
    auto entries = crud();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_NE(entries[0].first, entries[1].first);
}

TEST_F(ExtensionFixture, QueuesOnlyWhatTheRawTableReallyReceived)
{
    replaceSchema(itemsSchema(true));
    exec("INSERT INTO items(id, name) VALUES ('a', 'Hammer')");
    // The conflict makes SQLite skip the row, so nothing may be queued for it: the queue stays at
    // one entry and the name at "Hammer".
    exec("INSERT OR IGNORE INTO items(id, name) VALUES ('a', 'Ignored')");
    EXPECT_EQ(crud().size(), 1u);
    EXPECT_EQ(value("SELECT name FROM items"), "Hammer");

    // Here the row does reach the raw table, so a second entry is queued with the new name.
    exec("INSERT OR REPLACE INTO items(id, name) VALUES ('a', 'Replaced')");
    ASSERT_EQ(crud().size(), 2u);
    EXPECT_EQ(crud()[1].second["data"]["name"], "Replaced");

    // SQLite's message also names the table and column, so only the word UNIQUE is looked for; the
    // two errors after it are the extension's own and are compared whole.
    EXPECT_NE(errorOf([&] { exec("INSERT INTO items(id, name) VALUES ('a', 'again')"); }).find("UNIQUE"), std::string::npos);
    EXPECT_EQ(errorOf([&] { exec("UPDATE items SET id = 'b'"); }), "Cannot update id");
    EXPECT_EQ(errorOf([&] { exec("INSERT INTO items(name) VALUES ('no id')"); }), "id is required");
    // The three refused statements must leave no entry behind.
    EXPECT_EQ(crud().size(), 2u);
}

TEST_F(ExtensionFixture, ClearEmptiesSyncedDataAndLocalDataOnlyWhenAsked)
{
    replaceSchema(itemsSchema(true));
    exec("INSERT INTO items(id, name) VALUES ('a', 'synced')");
    exec("INSERT INTO inactive_local_items(id, name) VALUES ('b', 'local')");
    // Moves the value away from 0, so that the check after the clear can tell a reset from a value
    // that was simply never changed.
    exec("UPDATE ps_buckets SET target_op = 9223372036854775807");

    // With 0, the synced rows, the queue and the bucket state are cleared, while rows of
    // local-only tables stay.
    exec("SELECT powersync_clear(0)");
    EXPECT_EQ(value("SELECT count(*) FROM items"), "0");
    EXPECT_EQ(value("SELECT count(*) FROM inactive_local_items"), "1");
    EXPECT_TRUE(crud().empty());
    EXPECT_EQ(column("SELECT name || ':' || target_op FROM ps_buckets"), std::vector<std::string>{"$local:0"});

    // With 1, the local-only rows go as well.
    exec("SELECT powersync_clear(1)");
    EXPECT_EQ(value("SELECT count(*) FROM inactive_local_items"), "0");
}

TEST_F(ExtensionFixture, RefusesSchemasItCannotBuildSafelyAndChangesNothing)
{
    replaceSchema(itemsSchema(true));
    // Each case breaks one rule: a name with characters outside the plain ones, a column type of
    // BLOB, two tables with one view name, an index on a column the table lacks, or a row number
    // column named like a data column. Members such as local_only are left out on purpose of the
    // case only; the wide table further down leaves them out too and is accepted.
    const std::vector<std::pair<std::string, json>> cases = {
        {"table name", {{"tables", {{{"name", "items; DROP TABLE ps_crud"}, {"columns", json::array()}, {"indexes", json::array()}}}}}},
        {"column name", {{"tables", {{{"name", "t"}, {"columns", {{{"name", "a') --"}, {"type", "TEXT"}}}}, {"indexes", json::array()}}}}}},
        {"column type", {{"tables", {{{"name", "t"}, {"columns", {{{"name", "a"}, {"type", "BLOB"}}}}, {"indexes", json::array()}}}}}},
        {"duplicate view", {{"tables", {{{"name", "a"}, {"view_name", "v"}, {"columns", json::array()}, {"indexes", json::array()}},
                                        {{"name", "b"}, {"view_name", "v"}, {"columns", json::array()}, {"indexes", json::array()}}}}}},
        {"index column", {{"tables", {{{"name", "t"}, {"columns", json::array()}, {"indexes", {{{"name", "i"}, {"columns", {{{"name", "nope"}}}}}}}}}}}},
        {"row number column", {{"tables", {{{"name", "t"}, {"columns", {{{"name", "a"}, {"type", "TEXT"}}}}, {"indexes", json::array()}, {"row_number_column", "a"}}}}}},
        {"not JSON", "{"},
    };
    for (const auto &[label, schema] : cases) {
        // For the case that is not JSON this sends a null document, and the block below replaces
        // the resulting message.
        std::string error = errorOf([&] { replaceSchema(schema.is_string() ? json() : schema); });
        if (schema.is_string()) {
            sync_extension::Statement query(db, "SELECT powersync_replace_schema(?)");
            // Binds the bare text {. Going through replaceSchema would dump it as a quoted string,
            // which is valid JSON and would test something else.
            query.bind(1, schema.get<std::string>());
            error = errorOf([&] { query.run(); });
        }
        EXPECT_EQ(error.rfind("powersync_replace_schema: ", 0), 0u) << label << ": " << error;
    }
    // The views of the first schema are still there after the refusals, so no case got as far as
    // replacing them.
    EXPECT_EQ(column("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name"),
              (std::vector<std::string>{"inactive_local_items", "items"}));
}

TEST(JsonDiff, FollowsTheKeyOrderAndComparesByValue)
{
    struct Case {
        const char *before;
        const char *after;
        const char *expected;
    };
    // In the first case a is equal and left out, b changed and gives 5, c is gone and gives null,
    // and d is new but null, so it is left out. 1 and 1.0 count as equal, while 1 differs from "1"
    // and from true. Arrays and objects are reported even when both sides hold the same.
    const Case cases[] = {
        {R"({"a":1,"b":2,"c":3})", R"({"a":1,"b":5,"d":null})", R"({"b":5,"c":null})"},
        {R"({"a":1})", "{}", R"({"a":null})"},
        {"{}", R"({"a":null})", "{}"},
        {R"({"a":1,"b":"x","c":true})", R"({"a":1.0,"b":"x","c":true})", "{}"},
        {R"({"a":[1],"b":{"x":1}})", R"({"a":[1],"b":{"x":1}})", R"({"a":[1],"b":{"x":1}})"},
        {R"({"a":1})", R"({"a":"1"})", R"({"a":"1"})"},
        {R"({"a":true})", R"({"a":1})", R"({"a":1})"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sync_extension::jsonDiff(c.before, c.after), c.expected) << c.before << " -> " << c.after;
    // Both arguments are meant to be objects; an array is refused with an exception and not
    // treated as empty.
    EXPECT_THROW(sync_extension::jsonDiff("[]", "{}"), std::invalid_argument);
}

TEST_F(ExtensionFixture, RowJsonKeepsEveryValueOfWideTablesExactly)
{
    json columns = json::array();
    // Even columns are TEXT and odd ones INTEGER, so c148 is TEXT and c149, the last one, INTEGER.
    for (int i = 0; i < 150; ++i)
        columns.push_back({{"name", "c" + std::to_string(i)}, {"type", i % 2 ? "INTEGER" : "TEXT"}});
    // No view_name is given, and the view then takes the table's own name, as the insert into
    // "wide" shows.
    replaceSchema({{"tables", {{{"name", "wide"}, {"columns", columns}, {"indexes", json::array()}}}}});
    // Four backslashes in the C++ literal become two in the SQL. SQL string literals have no
    // backslash escapes, so the row holds both, and so does the expected text below.
    exec("INSERT INTO wide(id, c0, c1, c2, c149) VALUES ('w', 'quote \" back\\\\slash\n\ttab é', 7, 1.5, 9)");
    const json data = json::parse(value("SELECT data FROM ps_data__wide"));
    // Columns that were not set are present as null, so the count is that of the columns and not
    // of the five values inserted.
    EXPECT_EQ(data.size(), 150u);
    EXPECT_EQ(data["c0"], "quote \" back\\\\slash\n\ttab é");
    EXPECT_EQ(data["c1"], 7);
    // The column is declared TEXT, yet the number stays a JSON number in the stored row.
    EXPECT_EQ(data["c2"], 1.5);
    EXPECT_EQ(data["c149"], 9);
    EXPECT_TRUE(data["c148"].is_null());
    EXPECT_EQ(value("SELECT c0 FROM wide"), "quote \" back\\\\slash\n\ttab é");
    EXPECT_EQ(crud().back().second["data"], data);

    // JSON has no form for raw bytes, so the whole insert is refused.
    EXPECT_EQ(errorOf([&] { exec("INSERT INTO wide(id, c0) VALUES ('b', x'00')"); }), "JSON cannot hold BLOB values");
}

// The queue entry is written by hand, not by a JSON library: the id, type and metadata come back
// exactly, whatever characters they hold, and the rows' JSON is kept as written.
TEST_F(ExtensionFixture, QueuedEntriesKeepIdsAndMetadataExactly)
{
    replaceSchema(itemsSchema(true));
    // The space after \x01 ends the hex escape. The insert below builds the same bytes with
    // char(10), char(9) and char(1), so the two texts must be kept in step.
    const std::string id = "quote \" back\\slash\n\ttab \x01 é";
    exec("INSERT INTO items(id, name) VALUES ('quote \" back\\slash' || char(10) || char(9) || 'tab ' || char(1) || ' é', 'Hammer')");
    exec("UPDATE items SET name = 'Saw'");
    exec("DELETE FROM items");
    // Writes to powersync_crud directly, without a view, which is how this entry gets its
    // metadata.
    exec("INSERT INTO powersync_crud(op, id, type, metadata) VALUES ('DELETE', 'm', 'items', 'note \"1\"' || char(10))");
    const auto entries = crud();
    ASSERT_EQ(entries.size(), 4u);
    // The put, the patch and the delete of the one row must carry the same id and type.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[i].second["id"], id) << i;
        EXPECT_EQ(entries[i].second["type"], "items") << i;
    }
    EXPECT_EQ(entries[0].second["data"], json::parse(R"({"name":"Hammer","count":null})"));
    EXPECT_EQ(entries[1].second["data"], json::parse(R"({"name":"Saw"})"));
    EXPECT_EQ(entries[3].second, json::parse(R"({"op":"DELETE","type":"items","id":"m","metadata":"note \"1\"\n"})"));
}

// An instant column's index reads the date text through a generated column of the raw table, which
// a raw table made before gains with its rows kept; the view's order walks that index.
TEST_F(ExtensionFixture, InstantColumnsReadTheRawTablesGeneratedDateText)
{
    json schema = itemsSchema(true);
    // A reference into the schema, so the changes below apply to the document that is installed.
    // Table 0 is the synced "items".
    json &items = schema["tables"][0];
    items["columns"].push_back({{"name", "updatedAt"}, {"type", "TEXT"}});
    // Declares updatedAtInstant as derived from updatedAt. The index added next orders by it and
    // then by id, which settles equal instants.
    items["instant_columns"] = {{{"name", "updatedAtInstant"}, {"source", "updatedAt"}}};
    items["indexes"].push_back({{"name", "items_updated_order"},
                                {"columns", {{{"name", "updatedAtInstant"}, {"ascending", true}}, {{"name", "id"}, {"ascending", true}}}}});

    // Made by hand before the schema arrives, so the table lacks the generated column and already
    // holds a row.
    exec("CREATE TABLE ps_data__items(id TEXT PRIMARY KEY NOT NULL, data TEXT)");
    exec(R"(INSERT INTO ps_data__items VALUES ('old', '{"name":"Old","updatedAt":"2026-03-10T00:00:00.000 +0100"}'))");
    replaceSchema(schema);
    exec("INSERT INTO items(id, name, updatedAt) VALUES ('new', 'New', '2026-03-09T22:59:59.999999Z')");
    exec("INSERT INTO items(id, name) VALUES ('undated', 'Undated')");
    // Midnight at +0100 on 10 March is 23:00 UTC on 9 March, or 1773097200000000 microseconds. The
    // new row lies one microsecond earlier and so comes first, and the undated row leads because
    // SQLite sorts nulls lowest.
    EXPECT_EQ(column("SELECT id || ' ' || ifnull(updatedAtInstant, 'NULL') FROM items ORDER BY updatedAtInstant, id"),
              (std::vector<std::string>{"undated NULL", "new 1773097199999999", "old 1773097200000000"}));
    EXPECT_EQ(crud().at(0).second["data"], json::parse(R"({"name":"New","count":null,"updatedAt":"2026-03-09T22:59:59.999999Z"})"))
        << "the upload queue holds the row's columns alone";

    // A date without a time must also yield an instant; 11 March is later than the other rows, so
    // this row now comes first in descending order.
    exec("UPDATE items SET updatedAt = '2026-03-11' WHERE id = 'new'");
    EXPECT_EQ(value("SELECT id FROM items ORDER BY updatedAtInstant DESC, id DESC LIMIT 1"), "new");
    sync_extension::Statement plan(db, "EXPLAIN QUERY PLAN SELECT id FROM items ORDER BY updatedAtInstant, id LIMIT 50");
    std::string details;
    while (plan.step())
        details += *plan.columnText(3) + "\n";
    EXPECT_NE(details.find("ps_data__items__items_updated_order"), std::string::npos) << details;
    // A temporary B-tree in the plan would mean that SQLite sorts the rows itself and does not
    // read them in index order.
    EXPECT_EQ(details.find("TEMP B-TREE"), std::string::npos) << details;

    const std::string version = value("PRAGMA schema_version");
    replaceSchema(schema);
    EXPECT_EQ(value("PRAGMA schema_version"), version) << "the columns are added once";
    // Checks among other things that the index entries agree with the rows, including the one that
    // predates the generated column.
    EXPECT_EQ(value("PRAGMA integrity_check"), "ok");
}

// The view's row number column is the raw table's rowid: a join or a list of row numbers finds the
// rows by the table's own key, and nothing of it reaches the upload queue.
TEST_F(ExtensionFixture, TheRowNumberColumnFindsRowsByTheRawRowid)
{
    json schema = itemsSchema(true);
    // Set on both tables, so the synced and the local-only view are each checked.
    for (json &table : schema["tables"])
        table["row_number_column"] = "rowNumber";
    replaceSchema(schema);
    exec("INSERT INTO items(id, name) VALUES ('a', 'A'), ('b', 'B')");
    exec("INSERT INTO inactive_local_items(id, name) VALUES ('l', 'L')");
    // SQLite keeps the written order of a CROSS JOIN, so the raw table is the outer loop and each
    // of its rowids is looked up through the view.
    EXPECT_EQ(column("SELECT items.id FROM ps_data__items CROSS JOIN items ON items.rowNumber = ps_data__items.rowid ORDER BY 1"),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(value("SELECT inactive_local_items.id FROM ps_data_local__local_items CROSS JOIN inactive_local_items "
                    "ON inactive_local_items.rowNumber = ps_data_local__local_items.rowid"),
              "l");
    sync_extension::Statement plan(db, "EXPLAIN QUERY PLAN SELECT id FROM items WHERE rowNumber IN (1, 2)");
    std::string details;
    while (plan.step())
        details += *plan.columnText(3) + "\n";
    // INTEGER PRIMARY KEY in a plan stands for a lookup by rowid. The plan must show a search on
    // the raw table and not a scan.
    EXPECT_NE(details.find("SEARCH ps_data__items USING INTEGER PRIMARY KEY"), std::string::npos) << details;
    // An exact comparison, so a rowNumber member in the queued data would fail it.
    EXPECT_EQ(crud().at(0).second["data"], json::parse(R"({"name":"A","count":null})"));
}
