/*
 * Streams ten thousand items and three labels through powersync_control into the application's own
 * schema, then checks what its triggers made of them. Each call goes through control(), which runs
 * one statement in a write transaction and returns the parsed instructions. Checkpoint, ops and
 * completion must follow in that order, because the ops are counted against the checkpoint
 * announced before them. The progress seen on the way is collected and compared afterwards, and
 * the database is finally closed and opened again to read its stored sync status.
 */
#include "tovrik/infrastructure/database/database_fixture.h"

#include "foundation/date_time.h"

#include <nlohmann/json.hpp>

using nlohmann::json;
using testsupport::await;

namespace {

// The engine under the application's synced schema, with its search and hierarchy triggers.
class AppSchemaSyncTest : public testsupport::DatabaseFixture {
protected:
    json control(const QString &op, const QVariant &payload = {})
    {
        // The lambda holds its own copies of op and payload, and await() returns the text only
        // once the transaction has run, so calls reach the engine strictly one after another.
        const QString answer = await(database->writeTransaction([op, payload](replivo::SqliteConnection &connection) {
            return connection.execute(QStringLiteral("SELECT powersync_control(?, ?)"), {op, payload}).at(0).at(0).toString();
        }));
        return json::parse(answer.toStdString());
    }
    json line(const json &l) { return control(QStringLiteral("line_text"), QString::fromStdString(l.dump())); }

    static json label(const std::string &name, const json &parent)
    {
        return {{"type", "location"}, {"iconCode", 1}, {"iconBackgroundColor", "#ff000000"}, {"name", name}, {"organizationId", "org"},
                {"parentId", parent}};
    }
    static json item(int n)
    {
        // Item 7777 alone has an accented name, so that a search for plain "kun" has exactly one
        // row to find; the others are "Item 0", "Item 1" and so on.
        return {{"name", n == 7777 ? "Kůň" : "Item " + std::to_string(n)}, {"itemId", "code-" + std::to_string(n)},
                {"description", "synced"}, {"count", 1}, {"instancesType", "independent"}, {"organizationId", "org"}};
    }
    static json op(long long opId, const std::string &table, const std::string &id, const json &data)
    {
        return {{"op_id", std::to_string(opId)}, {"op", "PUT"}, {"table", table}, {"id", id}, {"data", data}};
    }
};

TEST_F(AppSchemaSyncTest, TenThousandRowsArriveWithRisingProgressAndAreFoundBySearchAndInTheLabelTree)
{
    open(true);
    await(appDatabase->opened());
    constexpr int kItems = 10000;
    constexpr int kPerLine = 500;

    control(QStringLiteral("start"), QString::fromStdString(json{{"app_metadata", json::object()},
                                                                 {"parameters", json::object()},
                                                                 {"schema", json::parse(database->schema().toJsonText().toStdString())},
                                                                 {"include_defaults", true},
                                                                 {"active_streams", json::array()}}
                                                                .dump()));
    control(QStringLiteral("connection"), QStringLiteral("established"));

    std::vector<std::pair<long long, long long>> progress; // downloaded, total
    auto record = [&](const json &answer) {
        for (const json &instruction : answer) {
            if (!instruction.contains("UpdateSyncStatus"))
                continue;
            const json &downloading = instruction["UpdateSyncStatus"]["status"]["downloading"];
            if (downloading.is_null())
                continue;
            long long downloaded = 0, total = 0;
            for (const auto &[name, bucket] : downloading["buckets"].items()) {
                // Both numbers are relative to what the bucket held before this download: a target
                // of 10000 with at_last 0 leaves 10000 to fetch, and since_last climbs towards
                // that.
                downloaded += bucket["since_last"].get<long long>();
                total += bucket["target_count"].get<long long>() - bucket["at_last"].get<long long>();
            }
            progress.emplace_back(downloaded, total);
        }
    };

    // Labels take op ids 1 to 3 and items 4 to 10003, without gaps, so the last op id is also the
    // number of ops and can be compared with the progress total.
    const long long lastOp = kItems + 3;
    record(line({{"checkpoint", {{"op_id", std::to_string(lastOp)},
                                 {"buckets", {{{"name", "org-labels"}, {"priority", 1}, {"count", 3}},
                                              {{"name", "org-items"}, {"priority", 3}, {"count", kItems}}}}}}}));
    // Children arrive before their parents.
    record(line({{"ops", {{"bucket", "org-labels"},
                          {"ops", {op(1, "labels", "shelf", label("Police", "rack")), op(2, "labels", "rack", label("Regál", "cellar")),
                                   op(3, "labels", "cellar", label("Sklep", nullptr))}}}}}));
    for (int first = 0; first < kItems; first += kPerLine) {
        // Twenty lines of 500 ops; the last one starts at item 9500 and ends with op 4 + 9999 =
        // 10003. kPerLine has to divide kItems, or the inner loop would run past the announced
        // count.
        json list = json::array();
        for (int n = first; n < first + kPerLine; ++n)
            list.push_back(op(4 + n, "items", "item-" + std::to_string(n), item(n)));
        record(line({{"ops", {{"bucket", "org-items"}, {"ops", list}}}}));
    }
    // A fatal check, since front() and back() below are undefined on an empty vector.
    ASSERT_FALSE(progress.empty());
    // The rise is strict: a status that repeats the previous count fails the test.
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_GT(progress[i].first, progress[i - 1].first);
    EXPECT_EQ(progress.front(), std::make_pair(0LL, lastOp));
    EXPECT_EQ(progress.back(), std::make_pair(lastOp, lastOp));

    const json done = line({{"checkpoint_complete", {{"op_id", std::to_string(lastOp)}}}});
    EXPECT_TRUE(done.back().contains("DidCompleteSync")) << done;
    control(QStringLiteral("stop"));

    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM items")).toInt(), kItems);
    EXPECT_EQ(column(QStringLiteral("SELECT id FROM fts_items WHERE fts_items MATCH ?"), {QStringLiteral("kun")}), QStringList{"item-7777"});
    // The inner double quotes make the code one phrase, so its hyphen is not read as query syntax.
    EXPECT_EQ(column(QStringLiteral("SELECT id FROM fts_items WHERE fts_items MATCH ?"), {QStringLiteral("\"code-1234\"")}), QStringList{"item-1234"});
    EXPECT_EQ(column(QStringLiteral("SELECT id FROM fts_labels WHERE fts_labels MATCH ?"), {QStringLiteral("regal")}), QStringList{"rack"});
    // Each path runs from the root down, although the shelf's op came first and named a parent
    // that did not exist yet.
    EXPECT_EQ(column(QStringLiteral("SELECT path || ' ' || depth FROM label_hierarchy WHERE ancestorId = 'cellar' ORDER BY depth")),
              (QStringList{"Sklep 0", QStringLiteral("Sklep > Regál 1"), QStringLiteral("Sklep > Regál > Police 2")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ps_crud")).toInt(), 0) << "synced rows are not queued for upload";

    // Reopened, the file still knows that a complete sync finished.
    appDatabase.reset();
    database.reset();
    open(true);
    EXPECT_EQ(database->currentStatus().hasSynced, true);
    ASSERT_TRUE(database->currentStatus().lastSyncedAt.has_value());
}

} // namespace
