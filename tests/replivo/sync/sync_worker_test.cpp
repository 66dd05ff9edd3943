#include "sample_rows.h"
#include "worker_fixture.h"

#include "replivo/database/state_error.h"
#include "replivo/sync/connect_internal.h"

#include <QDir>
#include <QFile>
#include <QThread>

using nlohmann::json;
using sample_rows::item;
using testsupport::await;

namespace {

// The names of the threads of this process (Linux).
QStringList threadNames()
{
    QStringList names;
    QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll()).trimmed();
    }
    return names;
}

} // namespace

TEST_F(WorkerFixture, RowsStreamInThroughTheWorkerAndLocalWritesGoUpOnce)
{
    service.store().put("b1", "items", "a", item("Hammer"));
    service.store().put("b1", "items", "b", item("Saw"));
    connect();
    ASSERT_TRUE(waitFor([&] { return count("items") == 2; }));
    ASSERT_TRUE(waitFor([&] { return database->currentStatus().connected && database->currentStatus().hasSynced == true; }));
    // The system keeps the first 15 bytes of a thread's name.
    EXPECT_TRUE(threadNames().contains((QStringLiteral("Sync ") + path()).left(15)));

    await(database->execute(QStringLiteral("INSERT INTO items(id, name, count) VALUES ('c', 'Drill', 2)")));
    ASSERT_TRUE(waitFor([&] { return service.store().uploadedBatches().size() == 1 && count("ps_crud") == 0; }));
    // It comes back on the stream as the service's row, and is not uploaded again.
    ASSERT_TRUE(waitFor([&] { return count("ps_oplog") == 3; }));
    testsupport::processEventsUntil([] { return false; }, 300);
    EXPECT_EQ(service.store().uploadedBatches().size(), 1u);
    EXPECT_EQ(connector->uploads, 1);
    EXPECT_EQ(count("items"), 3);

    // The worker's own log lines reach the database's logger; the credentials are logged without the token.
    EXPECT_FALSE(logLines(QStringLiteral("Starting a sync iteration")).isEmpty());
    const QStringList credentials = logLines(QStringLiteral("Credentials: "));
    ASSERT_FALSE(credentials.isEmpty());
    EXPECT_FALSE(credentials.first().contains(QStringLiteral("t1")));
    for (const auto &record : logger->history())
        EXPECT_FALSE(record.message.contains(QStringLiteral("Token t1"))) << record.message.toStdString();

    await(database->disconnect());
    EXPECT_FALSE(database->currentStatus().connected);
    EXPECT_FALSE(database->currentStatus().connecting);
    EXPECT_NO_THROW(database->connectionManager().checkNotConnected());
    EXPECT_EQ(logLines(QStringLiteral("Sync Isolate exit")).size(), 1);
}

TEST_F(WorkerFixture, RowsOfOneWorkerTransactionReachAWatchOnceAfterTheCommit)
{
    for (int i = 0; i < 20; ++i)
        service.store().put("b1", "items", QStringLiteral("r%1").arg(i).toStdString(), item("Row"));
    QObject context;
    int emissions = 0;
    const auto subscription = database->onChange({QStringLiteral("ps_data__items")}).listen(&context, [&](const auto &) { ++emissions; });
    testsupport::drainEvents();
    emissions = 0;

    connect();
    ASSERT_TRUE(waitFor([&] { return count("items") == 20; }));
    testsupport::processEventsUntil([] { return false; }, 300);
    // All twenty rows came in one transaction of the worker: one announcement, after its commit.
    EXPECT_EQ(emissions, 1);
    subscription.cancel();
}
