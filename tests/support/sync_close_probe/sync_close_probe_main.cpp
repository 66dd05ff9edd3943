// sync_close_probe <database file> <sync service endpoint> <token>
//
// Opens the database, connects it to the sync service with the token and, once the stream is up,
// ends the way the application does when its window
// closes: the event loop exits, the database is closed at exit (aboutToQuit) and let go only when
// the application object is destroyed. Writes "connected" when it starts closing, and warnings of
// the database on standard error; exit code 0 after a clean end, 2 when it never connected within
// 10 s.

#include "replivo/database/power_sync_database_impl.h"
#include "replivo/sync/power_sync_backend_connector.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace {

class TokenConnector final : public replivo::PowerSyncBackendConnector {
public:
    TokenConnector(QString endpoint, QString token) : m_endpoint(std::move(endpoint)), m_token(std::move(token)) {}

    QFuture<Credentials> fetchCredentials() override
    {
        return QtFuture::makeReadyFuture(Credentials(replivo::PowerSyncCredentials(m_endpoint, m_token, QStringLiteral("user-1"))));
    }
    QFuture<void> uploadData(replivo::PowerSyncDatabase &) override { return QtFuture::makeReadyFuture(); }

private:
    QString m_endpoint;
    QString m_token;
};

replivo::Schema schema()
{
    return replivo::Schema({replivo::Table(QStringLiteral("items"), {replivo::Column::text("name"), replivo::Column::integer("count")})});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: sync_close_probe <database> <endpoint> <token>\n");
        return 1;
    }

    // Warnings and errors go to standard error (a worker left running says so there).
    foundation::LoggerSettings quiet;
    quiet.useConsoleLogs = false;
    const auto logger = std::make_shared<foundation::Logger>(quiet);
    logger->forwardTo(foundation::Logger::RecordSink([](const foundation::LogRecord &record) {
        if (record.level <= foundation::LogLevel::warning)
            std::fprintf(stderr, "%s\n", record.messageText().toLocal8Bit().constData());
    }));
    auto database = std::make_shared<replivo::PowerSyncDatabaseImpl>(arguments.at(1), schema(), logger);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [database] { database->closeAtExit(); });

    bool closing = false;
    const auto closeWhenReady = [&](const replivo::SyncStatus &status) {
        if (closing || !status.connected)
            return;
        closing = true;
        std::printf("connected\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    };
    QObject context;
    const foundation::Subscription statuses = database->statusStream().listen(&context, closeWhenReady);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] { closeWhenReady(database->currentStatus()); });
    poll.start(20);
    QTimer::singleShot(10000, [] { QCoreApplication::exit(2); });

    database->isInitialized().then(&context, [&](QFuture<void>) {
        database->connect(std::make_shared<TokenConnector>(arguments.at(2), arguments.at(3)));
    });
    const int code = app.exec();
    // The connection above holds the database until the application object goes.
    database.reset();
    return code;
}
