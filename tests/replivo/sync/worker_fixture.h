/*
 * Sets up tests that run a database against a fake sync service in the same process. The fixture
 * registers a token, opens the database and builds the connector; a test then calls connect(),
 * changes data and polls with waitFor(). The connector refers to the fixture's service, so what it
 * uploads lands in the store that the service exposes. Tests steer it through its public fields,
 * which are read afresh on each call.
 */
#pragma once

#include "fast_sync_options.h"
#include "replivo/database/database_fixture.h"
#include "replivo/sync/power_sync_backend_connector.h"
#include "support/backend/log_lines.h"
#include "support/sync_service/fake_sync_service.h"

#include <nlohmann/json.hpp>

#include <functional>

// A connector over the fake sync service: credentials for its token "t1", uploads put into its
// bucket "b1" (the next queued transaction, then completed). Counts what it was asked.
class ServiceConnector final : public replivo::PowerSyncBackendConnector {
public:
    explicit ServiceConnector(testsupport::FakeSyncService &service) : m_service(service) {}

    QFuture<Credentials> fetchCredentials() override
    {
        // Counted before the signed-in check, so signed-out requests count too.
        ++fetches;
        if (!signedIn)
            return QtFuture::makeReadyFuture(Credentials());
        return QtFuture::makeReadyFuture(Credentials(replivo::PowerSyncCredentials(m_service.endpoint(), QStringLiteral("t1"), QStringLiteral("user-1"))));
    }

    QFuture<void> uploadData(replivo::PowerSyncDatabase &database) override
    {
        ++uploads;
        // A set hook replaces the whole default upload, including complete(); the call is still
        // counted.
        if (upload)
            return upload(database);
        return database.getNextCrudTransaction()
            .then(QtFuture::Launch::Sync,
                  [this](std::optional<replivo::CrudTransaction> transaction) -> QFuture<void> {
                      // An empty queue ends the upload at once and leaves the store untouched.
                      if (!transaction)
                          return QtFuture::makeReadyFuture();
                      nlohmann::json batch = nlohmann::json::array();
                      for (const replivo::CrudEntry &entry : transaction->crud()) {
                          nlohmann::json item{{"op", replivo::updateTypeText(entry.op).toStdString()},
                                              {"table", entry.table.toStdString()},
                                              {"id", entry.id.toStdString()}};
                          // An entry without data gets no "data" key at all, rather than a null
                          // one.
                          if (entry.data)
                              item["data"] = nlohmann::json::parse(entry.data->dump());
                          batch.push_back(item);
                      }
                      // The store takes the batch before complete() is called, so a throw from
                      // applyBatch leaves the transaction uncompleted.
                      m_service.store().applyBatch("b1", {{"batch", batch}});
                      return transaction->complete();
                  })
            .unwrap();
    }

    bool signedIn = true;
    int fetches = 0;
    int uploads = 0;
    std::function<QFuture<void>(replivo::PowerSyncDatabase &)> upload;

private:
    testsupport::FakeSyncService &m_service;
};

// A database file and a fake sync service with one accepted token; helpers to connect fast.
class WorkerFixture : public DatabaseFixture {
protected:
    void SetUp() override
    {
        // Must match the token that ServiceConnector hands out.
        service.acceptToken("t1", "user-1");
        service.setKeepaliveInterval(std::chrono::milliseconds(500));
        database = open(true);
        connector = std::make_shared<ServiceConnector>(service);
    }

    void TearDown() override
    {
        // The pointer is still null if SetUp() failed before opening. Disconnecting here comes
        // before the members are destroyed.
        if (database)
            testsupport::await(database->disconnect(), 15000);
    }

    static replivo::SyncOptions fastOptions() { return testsupport::fastSyncOptions(); }

    void connect() { testsupport::await(database->connect(connector, fastOptions()), 15000); }

    bool waitFor(const std::function<bool()> &condition, int timeoutMs = 10000)
    {
        return testsupport::processEventsUntil(condition, timeoutMs);
    }

    qint64 count(const QString &table)
    {
        // The table name is pasted into the statement, since SQL can't bind an identifier as a
        // parameter.
        return testsupport::await(database->get(QStringLiteral("SELECT count(*) FROM ") + table)).at(0).toLongLong();
    }

    QStringList logLines(const QString &prefix = {}) const { return testsupport::messagesStartingWith(logger, prefix); }

    // Declared before the database and connector, so it is destroyed after both of them.
    testsupport::FakeSyncService service;
    std::unique_ptr<replivo::PowerSyncDatabaseImpl> database;
    std::shared_ptr<ServiceConnector> connector;
};
