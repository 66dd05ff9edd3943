#include "support/sync_service/fake_sync_service.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the close probe against `service` until it has closed: "" when it wrote "connected" and
// then ended with exit code 0 within 3 s without a warning, else what went wrong.
std::string closeOnce(const testsupport::FakeSyncService &service, const QString &database)
{
    QProcess probe;
    probe.start(QStringLiteral(SYNC_CLOSE_PROBE),
                {database, service.endpoint(), QStringLiteral("t1")});
    if (!probe.waitForStarted(10000))
        return "did not start";
    QByteArray out;
    while (!out.contains("connected") && probe.state() == QProcess::Running && probe.waitForReadyRead(15000))
        out += probe.readAllStandardOutput();
    out += probe.readAllStandardOutput();
    if (!out.contains("connected")) {
        probe.kill();
        probe.waitForFinished();
        return "never connected: " + probe.readAllStandardError().toStdString();
    }
    if (!probe.waitForFinished(3000)) {
        probe.kill();
        probe.waitForFinished();
        return "still running 3 s after closing";
    }
    const std::string warnings = probe.readAllStandardError().toStdString();
    if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return "ended with " + std::to_string(probe.exitCode()) + ": " + warnings;
    return warnings; // a worker left running, say
}

} // namespace

// A program that closes while its sync stream is open ends, every time: with the stream quiet
// between keepalives, and with the service still sending what the program has not read. (The
// service's keepalives are frequent enough that it soon notices a closed stream and frees its
// thread for the next run.)
TEST(SyncClose, AProgramClosingWithAnOpenSyncStreamEnds)
{
    const struct {
        const char *name;
        int rows;
        std::chrono::milliseconds keepalive;
        int runs;
    } cases[] = {
        {"quiet stream", 1, std::chrono::milliseconds(300), 20},
        {"unread bytes", 3000, std::chrono::milliseconds(1), 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::FakeSyncService service;
        service.acceptToken("t1", "user-1");
        service.setKeepaliveInterval(c.keepalive);
        service.setOpsPerLine(1);
        for (int row = 0; row < c.rows; ++row)
            service.store().put("b1", "items", "i" + std::to_string(row),
                                {{"name", std::string(200, 'x') + std::to_string(row)}, {"count", row}});
        for (int run = 0; run < c.runs; ++run) {
            QTemporaryDir folder;
            EXPECT_EQ(closeOnce(service, folder.filePath(QStringLiteral("probe.db"))), "") << "run " << run;
        }
    }
}
