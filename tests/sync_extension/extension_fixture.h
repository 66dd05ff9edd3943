/*
 * Gives a test its own in-memory SQLite connection and short helpers that run SQL through it and
 * hand back text or JSON. SetUp registers the extension, opens the connection and runs
 * powersync_init; a test then usually installs a schema with replaceSchema, writes through the
 * views, and reads results with value, column and crud. The helpers share the one connection, so
 * each sees what earlier calls left behind.
 */
#pragma once

#include "sync_extension/sqlite_util.h"
#include "sync_extension/sync_extension.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

// An in-memory database with the extension registered and initialised.
class ExtensionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registration comes before the open because SQLite runs automatic extensions while a
        // connection is being opened. A failed ASSERT leaves SetUp, and googletest then skips the
        // test body.
        ASSERT_EQ(sync_extension::registerAutoExtension(), SQLITE_OK);
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        exec("SELECT powersync_init()");
    }
    // sqlite3_close returns SQLITE_BUSY while a prepared statement is still alive, so a test's
    // statements must be gone by the end of its body.
    void TearDown() override { ASSERT_EQ(sqlite3_close(db), SQLITE_OK); }

    void exec(const std::string &sql) { sync_extension::exec(db, sql); }

    // The first column of every row, as text ("NULL" for null).
    std::vector<std::string> column(const std::string &sql)
    {
        sync_extension::Statement query(db, sql);
        std::vector<std::string> values;
        while (query.step())
            values.push_back(query.columnText(0).value_or("NULL"));
        return values;
    }
    std::string value(const std::string &sql)
    {
        auto values = column(sql);
        // "<no row>" keeps an empty result apart from a null in the first row, which column gives
        // as "NULL".
        return values.empty() ? std::string("<no row>") : values.front();
    }

    void replaceSchema(const nlohmann::json &schema)
    {
        sync_extension::Statement query(db, "SELECT powersync_replace_schema(?)");
        query.bind(1, schema.dump());
        query.run();
    }

    // A schema of one table "items" (name TEXT, count INTEGER, index on name) whose synced and
    // local copies swap the view "items" like the application's schema does.
    static nlohmann::json itemsSchema(bool synced)
    {
        auto table = [](const std::string &name, bool localOnly, const std::string &view) {
            return nlohmann::json{{"name", name},
                                  {"view_name", view},
                                  {"local_only", localOnly},
                                  {"insert_only", false},
                                  {"columns", {{{"name", "name"}, {"type", "TEXT"}}, {{"name", "count"}, {"type", "INTEGER"}}}},
                                  {"indexes", {{{"name", "items_name"}, {"columns", {{{"name", "name"}, {"ascending", true}, {"type", "TEXT"}}}}}}},
                                  {"ignore_empty_update", false},
                                  {"include_metadata", false}};
        };
        // The table names stay fixed and only the view names move: with synced true, "items" reads
        // the synced table and "inactive_local_items" the local one; with false, "items" reads the
        // local table.
        return {{"raw_tables", nlohmann::json::array()},
                {"tables",
                 {table("items", false, synced ? "items" : "inactive_synced_items"),
                  table("local_items", true, synced ? "inactive_local_items" : "items")}}};
    }

    // Queued entries as (tx_id, data JSON).
    std::vector<std::pair<long long, nlohmann::json>> crud()
    {
        // Tests index the entries by position, so the order by id matters.
        sync_extension::Statement query(db, "SELECT tx_id, data FROM ps_crud ORDER BY id");
        std::vector<std::pair<long long, nlohmann::json>> entries;
        while (query.step())
            entries.emplace_back(query.columnInt(0), nlohmann::json::parse(*query.columnText(1)));
        return entries;
    }

    // Stays null if registration fails; TearDown still runs then, and sqlite3_close accepts null.
    sqlite3 *db = nullptr;
};
