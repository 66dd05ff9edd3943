/*
 * Gives engine tests a prepared database, builders for the JSON lines of a sync service and
 * helpers to read the answers. A test calls start() first, then passes built lines to line() or
 * lines(), which go through control() and return the instruction array. kinds() and first() take
 * that array apart, while items() looks at the stored rows instead.
 */
#pragma once

#include "sync_extension/extension_fixture.h"

#include <map>

// An in-memory database with a synced "items" and "labels" table, driven through
// powersync_control with lines written as JSON (sent as text, or as BSON when `binary`).
class EngineFixture : public ExtensionFixture {
protected:
    using json = nlohmann::json;

    void SetUp() override
    {
        ExtensionFixture::SetUp();
        replaceSchema(schema());
    }

    // The same schema is installed in the database and sent with start(), so the engine and the
    // tables agree on what is synced.
    static json schema()
    {
        json tables = itemsSchema(true)["tables"];
        tables.push_back({{"name", "labels"},
                          {"columns", {{{"name", "name"}, {"type", "TEXT"}}}},
                          {"indexes", json::array()}});
        return {{"tables", tables}};
    }

    // One control call; answers the instruction array.
    json control(const std::string &op, const std::optional<std::string> &payload = std::nullopt, bool blob = false)
    {
        sync_extension::Statement query(db, "SELECT powersync_control(?, ?)");
        query.bind(1, op);
        // A missing payload is bound as SQL NULL, which is distinct from an empty string: the
        // latter is an empty line.
        if (!payload)
            query.bindNull(2);
        else if (blob)
            sqlite3_bind_blob(query.handle(), 2, payload->data(), int(payload->size()), SQLITE_TRANSIENT);
        else
            query.bind(2, *payload);
        // A refused call leaves step() as an ExtensionError, so a test can wrap this helper in
        // EXPECT_THROW.
        EXPECT_TRUE(query.step());
        return json::parse(*query.columnText(0));
    }

    json start()
    {
        return control("start", json{{"app_metadata", json::object()},
                                     {"parameters", json::object()},
                                     {"schema", schema()},
                                     {"include_defaults", true},
                                     {"active_streams", json::array()}}
                                    .dump());
    }

    json line(const json &l)
    {
        if (!binary)
            return control("line_text", l.dump());
        // BSON has only objects at its top level and to_bson throws on anything else, so a line
        // that is not an object has to be sent as text.
        const std::vector<std::uint8_t> bson = json::to_bson(l);
        return control("line_binary", std::string(bson.begin(), bson.end()), true);
    }

    // Several lines; answers the instructions of all of them in order.
    json lines(const std::vector<json> &list)
    {
        json all = json::array();
        for (const json &l : list) {
            for (const json &instruction : line(l))
                all.push_back(instruction);
        }
        return all;
    }

    // The count is of ops, not of rows: a put and a later delete of one row make 2. Every bucket
    // of one call gets the same priority.
    static json checkpoint(long long opId, const std::vector<std::pair<std::string, int>> &buckets, int priority = 3)
    {
        json list = json::array();
        for (const auto &[name, count] : buckets)
            list.push_back({{"name", name}, {"priority", priority}, {"count", count}});
        return {{"checkpoint", {{"op_id", std::to_string(opId)}, {"buckets", list}}}};
    }
    static json put(long long opId, const std::string &id, const std::string &name, const std::string &table = "items")
    {
        return {{"op_id", std::to_string(opId)}, {"op", "PUT"}, {"table", table}, {"id", id}, {"data", {{"name", name}}}};
    }
    static json remove(long long opId, const std::string &id, const std::string &table = "items")
    {
        return {{"op_id", std::to_string(opId)}, {"op", "DELETE"}, {"table", table}, {"id", id}};
    }
    static json ops(const std::string &bucket, const std::vector<json> &list)
    {
        return {{"ops", {{"bucket", bucket}, {"ops", list}}}};
    }
    static json complete(long long opId) { return {{"checkpoint_complete", {{"op_id", std::to_string(opId)}}}}; }
    static json keepalive(long long seconds) { return {{"keepalive", {{"token_expires_in", seconds}}}}; }

    // The instruction kinds of an answer, in order.
    static std::vector<std::string> kinds(const json &answer)
    {
        // Each instruction is an object with a single key, its kind, so the first key names it.
        std::vector<std::string> names;
        for (const json &instruction : answer)
            names.push_back(instruction.begin().key());
        return names;
    }
    // The first instruction of a kind.
    static json first(const json &answer, const std::string &kind)
    {
        for (const json &instruction : answer) {
            if (instruction.contains(kind))
                return instruction[kind];
        }
        // A null result can still be indexed with a key by the caller: it gives null again, and
        // the comparison fails instead of the test crashing.
        return nullptr;
    }

    // The synced items as id -> name.
    std::map<std::string, std::string> items()
    {
        std::map<std::string, std::string> rows;
        sync_extension::Statement query(db, "SELECT id, json_extract(data, '$.name') FROM ps_data__items ORDER BY id");
        // Reads the table beneath the items view; a row whose data has no name shows up as "NULL",
        // apart from one with an empty name.
        while (query.step())
            rows[*query.columnText(0)] = query.columnText(1).value_or("NULL");
        return rows;
    }

    // Read by line() at each call, so a test may switch forms midway; direct control() calls
    // ignore it.
    bool binary = false;
};
