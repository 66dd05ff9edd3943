#pragma once

#include "tovrik/application/services/changelog_tracker.h"
#include "tovrik/infrastructure/database/app_database.h"
#include "tovrik/infrastructure/database/powersync/tovrik_connector.h"
#include "tovrik/infrastructure/logging/logging_service_impl.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"
#include "tovrik/infrastructure/repositories/changelog_repository_impl.h"
#include "tovrik/infrastructure/repositories/items_labels_repository_impl.h"
#include "tovrik/infrastructure/repositories/items_repository_impl.h"
#include "tovrik/infrastructure/repositories/label_hierarchy_repository_impl.h"
#include "tovrik/infrastructure/repositories/labels_repository_impl.h"

#include "foundation/fake_clock.h"
#include "foundation/first_value.h"

#include "support/backend/account_fixture.h"
#include "support/qt_printers.h"
#include "support/sync_service/sync_service_store.h"

#include <nlohmann/json.hpp>

#include <atomic>

namespace testsupport {

// The organisation "org1" is stored: the repositories write into it.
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

// What the organisation holds, as the sync service sent it: the items "Projector" (tagged "Shelf")
// and "Drill", the locations "Room" and "Shelf". A connector signed in to "org1" uploads what the
// test queues; the backend refuses for good the next `refuseNext` uploads and every batch
// `refuses` picks, and applies the others to the organisation's store. The repositories and the
// change tracker of "org1" write through the same database, on a fake clock.
class RefusedUploadTest : public AccountFixture {
protected:
    using json = nlohmann::json;

    void SetUp() override
    {
        AccountFixture::SetUp();
        openDatabase(true);
        loggingService = std::make_shared<tovrik::LoggingServiceImpl>(logger);
        makeRegister();
        backend.handle("POST", QStringLiteral("/data"), [this](const RecordedRequest &request) {
            const json body = json::parse(request.body.toStdString(), nullptr, false);
            if (refuseNext.fetch_sub(1) > 0 || (refuses && refuses(body)))
                return ServerAnswer::json(200, foundation::OrderedJson{{"success", false}, {"processed", 0}, {"error", "Not allowed"}, {"retryable", false}});
            store.applyBatch("org1", body);
            return ServerAnswer::json(200, foundation::OrderedJson{{"success", true}, {"processed", 1}});
        });
        signIn();
        serviceSends({{"items", "projector", item("Projector", 1)},
                      {"items", "drill", item("Drill", 1)},
                      {"labels", "room", label("Room", nullptr)},
                      {"labels", "shelf", label("Shelf", nullptr)},
                      {"items_labels", "link1", {{"itemId", "projector"}, {"labelId", "shelf"}, {"organizationId", "org1"}}}});
    }

    // The repositories and the change tracker of "org1" over the database; the typed layer keeps
    // the label hierarchy and the search tables with its triggers.
    void makeRegister()
    {
        appDatabase = std::make_shared<tovrik::AppDatabase>(database);
        await(appDatabase->opened());
        const auto organizations = std::make_shared<KnownOrganization>();
        hierarchy = std::make_shared<tovrik::LabelHierarchyRepositoryImpl>(database, "org1", false, logger);
        items = std::make_shared<tovrik::ItemsRepositoryImpl>(database, "org1", organizations, hierarchy, false, logger, tovrik::FtsHelpers(),
                                                              QStringLiteral("u1"), clock);
        itemsLabels = std::make_shared<tovrik::ItemsLabelsRepositoryImpl>(database, "org1", organizations, hierarchy, false, logger,
                                                                          tovrik::FtsHelpers(), QStringLiteral("u1"));
        labels = std::make_shared<tovrik::LabelsRepositoryImpl>(database, "org1", organizations, false, logger);
        changelogs = std::make_shared<tovrik::ChangelogRepositoryImpl>(appDatabase, "org1", organizations, false, logger, clock);
        tracker = std::make_shared<const tovrik::ChangelogTracker>(changelogs, loggingService, [] { return QStringLiteral("u1"); },
                                                                  [] { return std::optional<QString>("Jan"); }, clock);
    }

    void dropRegister()
    {
        tracker.reset();
        changelogs.reset();
        items.reset();
        itemsLabels.reset();
        labels.reset();
        hierarchy.reset();
        appDatabase.reset();
    }

    // A restart: the database file opened again, with a new connector and register.
    void reopen()
    {
        dropRegister();
        database->closeAtExit();
        openDatabase(true);
        connector = std::make_shared<tovrik::TovrikConnector>(openapi);
        connector->setLogger(logger);
        signIn();
        makeRegister();
    }

    void TearDown() override
    {
        dropRegister();
        AccountFixture::TearDown();
    }

    void signIn()
    {
        connector->setUserId(QStringLiteral("u1"));
        connector->setSessionOrgId(QStringLiteral("org1"));
        refusalsHeard = connector->refusedChanges().listen(&context, [this](const tovrik::RefusedChanges &r) { refusals.append(r); });
    }

    static json item(const std::string &name, int count)
    {
        return {{"name", name},
                {"count", count},
                {"instancesType", "independent"},
                {"itemId", name + "-1"},
                {"organizationId", "org1"},
                {"createdAt", "2026-01-01T00:00:00.000Z"},
                {"updatedAt", "2026-01-01T00:00:00.000Z"}};
    }
    static json label(const std::string &name, const json &parent, const std::string &type = "location")
    {
        return {{"type", type},
                {"iconCode", 0},
                {"iconBackgroundColor", "#ff000000"},
                {"name", name},
                {"parentId", parent},
                {"organizationId", "org1"},
                {"createdAt", "2026-01-01T00:00:00.000Z"},
                {"updatedAt", "2026-01-01T00:00:00.000Z"}};
    }

    struct Sent {
        std::string table;
        std::string id;
        json data;
    };
    // The sync service sends these rows (kept in the organisation's store too) in one checkpoint of
    // the bucket "org1"; the client applies it.
    void serviceSends(const std::vector<Sent> &rows)
    {
        for (const Sent &row : rows)
            store.put("org1", row.table, row.id, row.data);
        sendCheckpoint();
    }
    // A checkpoint of everything the store holds after the ops already sent; only the ops before
    // `complete` are followed by their completion (none: the checkpoint stays half received).
    void sendCheckpoint(bool complete = true)
    {
        const SyncServiceStore::Snapshot snapshot = store.snapshot("u1", {{"org1", sentUpTo}});
        json ops = json::array();
        for (const auto &op : snapshot.ops.count("org1") ? snapshot.ops.at("org1") : std::vector<std::shared_ptr<const SyncServiceStore::Op>>{}) {
            json line{{"op_id", std::to_string(op->opId)}, {"op", op->op}, {"table", op->table}, {"id", op->id}};
            if (op->op == "PUT")
                line["data"] = op->data;
            ops.push_back(line);
        }
        json buckets = json::array();
        for (const auto &bucket : snapshot.buckets)
            buckets.push_back({{"name", bucket.name}, {"priority", bucket.priority}, {"count", bucket.count}});
        const json start{{"app_metadata", json::object()},
                         {"parameters", json::object()},
                         {"schema", json::parse(database->schema().toJsonText().toStdString())},
                         {"include_defaults", true},
                         {"active_streams", json::array()}};
        std::vector<std::pair<QString, QVariant>> calls = {
            {"start", QString::fromStdString(start.dump())},
            {"line_text", QString::fromStdString(json{{"checkpoint", {{"op_id", std::to_string(snapshot.opId)}, {"buckets", buckets}}}}.dump())},
            {"line_text", QString::fromStdString(json{{"ops", {{"bucket", "org1"}, {"ops", ops}}}}.dump())},
        };
        if (complete)
            calls.push_back({"line_text", QString::fromStdString(json{{"checkpoint_complete", {{"op_id", std::to_string(snapshot.opId)}}}}.dump())});
        calls.push_back({"stop", QVariant()});
        sentUpTo = snapshot.opId;
        await(database->writeTransaction([calls](replivo::SqliteConnection &c) {
            for (const auto &[op, payload] : calls)
                c.execute(QStringLiteral("SELECT powersync_control(?, ?)"), {op, payload});
        }));
    }
    // What the upload loop does once the queue is up: the service's write checkpoint is stored,
    // and the checkpoint after it brings the uploaded changes back.
    void syncBack()
    {
        sql("UPDATE ps_buckets SET target_op = ? WHERE name = '$local'", {qint64(store.lastOpId())});
        sendCheckpoint();
    }

    // A history entry of `element`.
    struct Entry {
        QString id;
        QString element;
        QString modification;
        QString data;
        QString type = QStringLiteral("item");
    };
    // One edit as the use cases write it: `statements` and the history `entries` in one write
    // transaction (entries alone: history written apart from any edit).
    void edit(const QStringList &statements, const QList<Entry> &entries)
    {
        QList<tovrik::Changelog> rows;
        for (const Entry &entry : entries) {
            const auto changes = tovrik::decodeChangeData(entry.data);
            ASSERT_TRUE(changes.isRight());
            rows.append(tovrik::Changelog{
                .id = entry.id,
                .data = changes.right(),
                .elementType = entry.type == QLatin1String("item") ? tovrik::ChangelogElementType::item : tovrik::ChangelogElementType::label,
                .elementId = entry.element,
                .modificationType = foundation::enumFromName<tovrik::ChangelogModificationType>(entry.modification).value(),
                .userId = QStringLiteral("u1"),
                .userName = std::nullopt,
                .organizationId = QStringLiteral("org1"),
                .createdAt = clock->now(),
                .updatedAt = clock->now()});
        }
        const auto changelogRepository = changelogs;
        await(database->writeTransaction([statements, rows, changelogRepository](replivo::SqliteConnection &c) {
            for (const QString &statement : statements)
                c.execute(statement);
            changelogRepository->insertNewEntriesOn(c, rows);
        }));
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
    // Uploads until the queue is empty (each upload takes one transaction).
    void uploadAll()
    {
        for (int turn = 0; turn < 50 && count("ps_crud") > 0; ++turn)
            upload();
        EXPECT_EQ(count("ps_crud"), 0);
    }

    tovrik::Item itemNow(const QString &id) { return await(foundation::firstValue(items->watchItem(id))).value(); }
    tovrik::Label labelNow(const QString &id) { return await(foundation::firstValue(labels->watchLabel(id))).value(); }
    tovrik::UseCaseLogger useCaseLogger() const { return tovrik::UseCaseLogger(loggingService); }

    std::shared_ptr<tovrik::AppDatabase> appDatabase;
    std::atomic<int> refuseNext{0};
    std::function<bool(const json &batch)> refuses;
    SyncServiceStore store;
    std::int64_t sentUpTo = 0;
    QObject context;
    foundation::Subscription refusalsHeard;
    QList<tovrik::RefusedChanges> refusals;

    std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>(foundation::DateTime::fromUtcParts(2026, 3, 10, 12));
    tovrik::LoggingServicePtr loggingService;
    std::shared_ptr<tovrik::LabelHierarchyRepositoryImpl> hierarchy;
    std::shared_ptr<tovrik::ItemsRepositoryImpl> items;
    std::shared_ptr<tovrik::ItemsLabelsRepositoryImpl> itemsLabels;
    std::shared_ptr<tovrik::LabelsRepositoryImpl> labels;
    std::shared_ptr<tovrik::ChangelogRepositoryImpl> changelogs;
    tovrik::ChangelogTrackerPtr tracker;
};

// A batch that holds an operation on `table` of the row `id` (of kind `op`, or any).
inline bool holds(const nlohmann::json &batch, const std::string &table, const std::string &id, const std::string &op = {})
{
    for (const auto &item : batch.value("batch", nlohmann::json::array())) {
        if (item.value("table", "") == table && item.value("id", "") == id && (op.empty() || item.value("op", "") == op))
            return true;
    }
    return false;
}

} // namespace testsupport
