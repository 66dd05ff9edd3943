#include "tovrik/application/services/changelog_tracker.h"
#include "tovrik/infrastructure/database/app_database.h"
#include "tovrik/infrastructure/database/powersync/tovrik_connector.h"
#include "tovrik/infrastructure/logging/logging_service_impl.h"
#include "tovrik/infrastructure/repositories/changelog_repository_impl.h"

#include "foundation/fake_clock.h"

#include "support/backend/account_fixture.h"
#include "support/qt_printers.h"

#include <nlohmann/json.hpp>

#include <atomic>

using foundation::OrderedJson;
using nlohmann::json;
using testsupport::await;
using testsupport::RecordedRequest;
using testsupport::ServerAnswer;

namespace {

// What the organisation holds, as the sync service sent it: the items "Projector" (tagged "Shelf")
// and "Drill", the locations "Room" and "Shelf". A connector signed in to "org1" uploads what the
// test queues; the backend refuses the next `refuseNext` uploads for good.
class RefusedUploadTest : public testsupport::AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        openDatabase(true);
        // The typed layer keeps the label hierarchy and the search tables with its triggers.
        appDatabase = std::make_shared<tovrik::AppDatabase>(database);
        await(appDatabase->opened());
        backend.handle("POST", QStringLiteral("/data"), [this](const RecordedRequest &) {
            if (refuseNext.fetch_sub(1) > 0)
                return ServerAnswer::json(200, OrderedJson{{"success", false}, {"processed", 0}, {"error", "Not allowed"}, {"retryable", false}});
            return ServerAnswer::json(200, OrderedJson{{"success", true}, {"processed", 1}});
        });
        signIn();
        serviceSends({{"items", "projector", item("Projector", 1)},
                      {"items", "drill", item("Drill", 1)},
                      {"labels", "room", label("Room", nullptr)},
                      {"labels", "shelf", label("Shelf", nullptr)},
                      {"items_labels", "link1", {{"itemId", "projector"}, {"labelId", "shelf"}, {"organizationId", "org1"}}}});
    }

    void signIn()
    {
        connector->setUserId(QStringLiteral("u1"));
        connector->setSessionOrgId(QStringLiteral("org1"));
        refusalsHeard = connector->refusedChanges().listen(&context, [this](const tovrik::RefusedChanges &r) { refusals.append(r); });
    }

    static json item(const std::string &name, int count) { return {{"name", name}, {"count", count}, {"organizationId", "org1"}}; }
    static json label(const std::string &name, const json &parent)
    {
        return {{"type", "location"}, {"name", name}, {"parentId", parent}, {"organizationId", "org1"}};
    }

    struct Sent {
        std::string table;
        std::string id;
        json data;
    };
    // The sync service sends these rows in one checkpoint of the bucket "org1"; the client applies it.
    void serviceSends(const std::vector<Sent> &rows)
    {
        json ops = json::array();
        for (const Sent &row : rows)
            ops.push_back({{"op_id", std::to_string(++lastOp)}, {"op", "PUT"}, {"table", row.table}, {"id", row.id}, {"data", row.data}});
        opsSent += rows.size();
        const json start{{"app_metadata", json::object()},
                         {"parameters", json::object()},
                         {"schema", json::parse(database->schema().toJsonText().toStdString())},
                         {"include_defaults", true},
                         {"active_streams", json::array()}};
        const std::vector<std::pair<QString, QVariant>> calls = {
            {"start", QString::fromStdString(start.dump())},
            {"line_text", QString::fromStdString(json{{"checkpoint", {{"op_id", std::to_string(lastOp)},
                                                                      {"buckets", {{{"name", "org1"}, {"priority", 3}, {"count", opsSent}}}}}}}.dump())},
            {"line_text", QString::fromStdString(json{{"ops", {{"bucket", "org1"}, {"ops", ops}}}}.dump())},
            {"line_text", QString::fromStdString(json{{"checkpoint_complete", {{"op_id", std::to_string(lastOp)}}}}.dump())},
            {"stop", QVariant()},
        };
        await(database->writeTransaction([calls](replivo::SqliteConnection &c) {
            for (const auto &[op, payload] : calls)
                c.execute(QStringLiteral("SELECT powersync_control(?, ?)"), {op, payload});
        }));
    }

    // A history entry of `element`, written after its change as the tracker writes it.
    void history(const QString &id, const QString &element, const QString &modification, const QString &data, const QString &type = "item")
    {
        sql(QStringLiteral("INSERT INTO changelog(id, data, elementType, elementId, type, modificationType, organizationId) "
                           "VALUES (?, ?, ?, ?, 'data', ?, 'org1')"),
            {id, data, type, element, modification});
    }
    // One local write transaction.
    void change(const QStringList &statements)
    {
        await(database->writeTransaction([statements](replivo::SqliteConnection &c) {
            for (const QString &statement : statements)
                c.execute(statement);
        }));
    }
    QString value(const QString &query)
    {
        const replivo::ResultSet rows = sql(query);
        return rows.isEmpty() ? QString() : rows.first().at(0).toString();
    }
    QList<RecordedRequest> uploads() const { return backend.requests().to(QStringLiteral("/data"), "POST"); }
    QString sentSince(qsizetype first)
    {
        QStringList bodies;
        for (const RecordedRequest &request : uploads().mid(first))
            bodies << QString::fromUtf8(request.body);
        return bodies.join(u'\n');
    }
    void upload() { await(connector->uploadData(*database)); }

    std::shared_ptr<tovrik::AppDatabase> appDatabase;
    std::atomic<int> refuseNext{0};
    long long lastOp = 0;
    long long opsSent = 0;
    QObject context;
    foundation::Subscription refusalsHeard;
    QList<tovrik::RefusedChanges> refusals;
};

// Each case: one edit, its history entry written after it; the backend refuses the edit.
TEST_F(RefusedUploadTest, ARefusedEditReturnsToTheOrganisationsRowsAndItsHistoryGoesWithIt)
{
    struct Case {
        const char *name;
        QStringList change;
        QString element;
        QString elementType;
        QString modification;
        QString historyData;
        QString state;    // a query of what the edit changed
        QString edited;   // its answer after the edit
        QString restored; // and after the refusal
        QStringList names;
    };
    const QList<Case> cases = {
        {"a new item is gone",
         {"INSERT INTO items(id, name, count, organizationId) VALUES ('saw', 'Saw', 1, 'org1')"},
         "saw", "item", "create", R"({"name":{"oldValue":null,"newValue":"Saw"}})",
         "SELECT count(*) FROM items WHERE id = 'saw'", "1", "0", {"Saw"}},
        {"a renamed item has the organisation's name",
         {"UPDATE items SET name = 'Projector REFUSED' WHERE id = 'projector'"},
         "projector", "item", "update", R"({"name":{"oldValue":"Projector","newValue":"Projector REFUSED"}})",
         "SELECT name FROM items WHERE id = 'projector'", "Projector REFUSED", "Projector", {"Projector REFUSED"}},
        {"a deleted item is back, named by its history",
         {"DELETE FROM items WHERE id = 'drill'"},
         "drill", "item", "delete", R"({"name":{"oldValue":"Drill","newValue":null}})",
         "SELECT group_concat(name) FROM items WHERE id = 'drill'", "", "Drill", {"Drill"}},
        {"replaced tags are one edit and the item's tags are back",
         {"DELETE FROM items_labels WHERE itemId = 'projector'",
          "INSERT INTO items_labels(id, itemId, labelId, organizationId) VALUES ('link2', 'projector', 'room', 'org1')",
          "INSERT INTO items_labels(id, itemId, labelId, organizationId) VALUES ('link3', 'projector', 'shelf', 'org1')",
          "UPDATE items SET updatedAt = '2026-03-10T12:00:00.000Z' WHERE id = 'projector'"},
         "projector", "item", "update", R"({"tags":{"oldValue":"[Shelf]","newValue":"[Room, Shelf]"}})",
         "SELECT group_concat(id) FROM (SELECT id FROM items_labels WHERE itemId = 'projector' ORDER BY id)", "link2,link3", "link1",
         {"Projector"}},
        {"a moved label is back in place, its hierarchy too",
         {"UPDATE labels SET parentId = 'room' WHERE id = 'shelf'"},
         "shelf", "label", "update", R"({"parentId":{"oldValue":null,"newValue":"Room"}})",
         "SELECT count(*) FROM label_hierarchy WHERE ancestorId = 'room' AND descendantId = 'shelf'", "1", "0", {"Shelf"}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString entry = QStringLiteral("h%1").arg(++n);
        change(c.change);
        history(entry, c.element, c.modification, c.historyData, c.elementType);
        EXPECT_EQ(value(c.state), c.edited);

        refusals.clear();
        const qsizetype before = uploads().size();
        refuseNext = 1;
        upload();
        EXPECT_EQ(value(c.state), c.restored);
        ASSERT_EQ(refusals.size(), 1);
        EXPECT_EQ(refusals.first().changes, 1);
        EXPECT_EQ(refusals.first().names, c.names);
        EXPECT_EQ(refusals.first().reason, QStringLiteral("Not allowed"));

        // The history entry is gone with its upload: nothing is left to send.
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM changelog WHERE id = '%1'").arg(entry)), "0");
        EXPECT_EQ(count("ps_crud"), 0);
        upload();
        EXPECT_EQ(uploads().size(), before + 1);
    }
}

TEST_F(RefusedUploadTest, HistoryOfOtherElementsStillGoesUp)
{
    change({"UPDATE items SET name = 'Beamer' WHERE id = 'projector'", "UPDATE items SET count = 5 WHERE id = 'drill'"});
    history("h1", "projector", "update", R"({"name":{"oldValue":"Projector","newValue":"Beamer"}})");
    history("h2", "drill", "update", R"({"count":{"oldValue":"1","newValue":"5"}})");
    history("h3", "room", "update", R"({"name":{"oldValue":"Room","newValue":"Hall"}})", "label");
    refuseNext = 1;
    upload();
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_EQ(refusals.first().changes, 2);
    EXPECT_EQ(refusals.first().names, QStringList({"Beamer", "Drill"}));
    EXPECT_EQ(value("SELECT group_concat(id) FROM changelog"), "h3");

    upload();
    EXPECT_EQ(count("ps_crud"), 0);
    const QString sent = sentSince(1);
    EXPECT_TRUE(sent.contains(R"("id":"h3")")) << sent.toStdString();
    EXPECT_FALSE(sent.contains(R"("id":"h1")") || sent.contains(R"("id":"h2")")) << sent.toStdString();
}

// The refused edit's own history entry never goes up, whatever comes between them in the queue.
TEST_F(RefusedUploadTest, TheRefusedEditsHistoryStaysBehindAcrossARestartAndALaterEditOfTheItem)
{
    // A restart between the refusal and the history entry's turn: a new connector over the same file.
    change({"UPDATE items SET name = 'Projector REFUSED' WHERE id = 'projector'"});
    history("h1", "projector", "update", R"({"name":{"oldValue":"Projector","newValue":"Projector REFUSED"}})");
    refuseNext = 1;
    upload();
    database->closeAtExit();
    openDatabase(true);
    connector = std::make_shared<tovrik::TovrikConnector>(openapi);
    connector->setLogger(logger);
    signIn();
    upload();
    EXPECT_EQ(uploads().size(), 1);
    EXPECT_EQ(value("SELECT name FROM items WHERE id = 'projector'"), "Projector");

    // The queue holds the refused edit, an accepted edit of the same item, then the refused
    // edit's history entry: the accepted edit goes up and the row waits for the checkpoint after it.
    change({"UPDATE items SET name = 'Projector REFUSED' WHERE id = 'projector'"});
    change({"UPDATE items SET count = 2 WHERE id = 'projector'"});
    history("h2", "projector", "update", R"({"name":{"oldValue":"Projector","newValue":"Projector REFUSED"}})");
    refuseNext = 1;
    upload();
    upload();
    upload();
    EXPECT_EQ(count("ps_crud"), 0);
    const QString sent = sentSince(2);
    EXPECT_TRUE(sent.contains(R"({"op":"PATCH","table":"items","id":"projector","data":{"count":2}})")) << sent.toStdString();
    EXPECT_FALSE(sent.contains(R"("table":"changelog")")) << sent.toStdString();
    EXPECT_EQ(value("SELECT count(*) FROM changelog"), "0");
    EXPECT_EQ(value("SELECT name || ' ' || count FROM items WHERE id = 'projector'"), "Projector REFUSED 2");

    // The upload loop stores the service's write checkpoint, which the next checkpoint covers.
    sql("UPDATE ps_buckets SET target_op = ? WHERE name = '$local'", {lastOp + 1});
    serviceSends({{"items", "projector", item("Projector", 2)}});
    EXPECT_EQ(value("SELECT name || ' ' || count FROM items WHERE id = 'projector'"), "Projector 2");
}

TEST_F(RefusedUploadTest, AnEditAfterARefusalStartsAHistoryEntryOfItsOwn)
{
    class KnownOrganization final : public tovrik::OrganizationRepository {
    public:
        QFuture<bool> exists(const QString &id) const override { return QtFuture::makeReadyFuture(id == QLatin1String("org1")); }
        foundation::Stream<QList<tovrik::Organization>> watchOrganizations() const override { return {}; }
        foundation::Stream<std::optional<tovrik::Organization>> watchOrganizationById(const QString &) const override { return {}; }
        QFuture<tovrik::StoredTemplateRows> storedTemplateRows(const QString &) const override
        {
            return QtFuture::makeReadyFuture(tovrik::StoredTemplateRows{});
        }
    };
    const auto clock = std::make_shared<foundation::FakeClock>(foundation::DateTime::fromUtcParts(2026, 3, 10, 12));
    const auto changelog = std::make_shared<tovrik::ChangelogRepositoryImpl>(appDatabase, "org1", std::make_shared<KnownOrganization>(), false,
                                                                              logger, clock);
    const tovrik::ChangelogTracker tracker(changelog, std::make_shared<tovrik::LoggingServiceImpl>(logger), [] { return QStringLiteral("u1"); },
                                           [] { return std::optional<QString>("Jan"); }, clock);

    sql("UPDATE items SET name = 'Projector REFUSED' WHERE id = 'projector'");
    await(tracker.trackUpdate({{"name", tovrik::ChangeValue{"Projector", "Projector REFUSED"}}}, "projector", tovrik::ChangelogElementType::item));
    refuseNext = 1;
    upload();

    // Within the merge window: a new entry, sent whole, with only this edit in it.
    clock->advanceSeconds(60);
    sql("UPDATE items SET count = 2 WHERE id = 'projector'");
    await(tracker.trackUpdate({{"count", tovrik::ChangeValue{"1", "2"}}}, "projector", tovrik::ChangelogElementType::item));
    upload();
    upload();
    EXPECT_EQ(count("ps_crud"), 0);
    const QString sent = sentSince(1);
    EXPECT_TRUE(sent.contains(R"({"op":"PUT","table":"changelog")")) << sent.toStdString();
    EXPECT_FALSE(sent.contains(R"("op":"PATCH","table":"changelog")")) << sent.toStdString();
    EXPECT_FALSE(sent.contains("REFUSED")) << sent.toStdString();
    EXPECT_EQ(value("SELECT count(*) FROM changelog"), "1");
    EXPECT_EQ(value("SELECT json_extract(data, '$.count.newValue') FROM changelog"), "2");
}

} // namespace
