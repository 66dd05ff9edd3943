#include "replivo/open_factory/power_sync_open_factory.h"

#include "replivo/database/sqlite_exception.h"
#include "replivo/open_factory/common_db_functions.h"

#include "sync_extension/sync_extension.h"

#include <QElapsedTimer>
#include <QThread>

namespace replivo {

namespace {

constexpr std::chrono::milliseconds kOpenRetryWindow{500};
constexpr int kPragmaAttempts = 30;

bool isBusy(int rc)
{
    return (rc & 0xff) == SQLITE_BUSY;
}

// Opens the file and reads its schema, which is where a file held by another connection answers
// busy (opening alone touches nothing).
sqlite3 *openOnce(const QString &path, bool readOnly)
{
    sqlite3 *db = nullptr;
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        const QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw SqliteException(code ? code : rc, message);
    }
    return db;
}

void pragma(sqlite3 *db, const QString &statement)
{
    const QByteArray sql = statement.toUtf8();
    int rc = SQLITE_OK;
    for (int attempt = 0; attempt < kPragmaAttempts; ++attempt) {
        rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        if (!isBusy(rc))
            break;
    }
    if (rc != SQLITE_OK)
        throw SqliteException(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)), statement);
}

} // namespace

void PowerSyncOpenFactory::enableExtension()
{
    // Memory statistics put a process-wide mutex around every allocation SQLite makes, and every
    // connection here already lives on one thread. Settable only before SQLite initialises: a
    // refusal just leaves them on.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    const int rc = sync_extension::registerAutoExtension();
    if (rc != SQLITE_OK)
        throw SqliteException(rc, QStringLiteral("Could not load extension"));
}

std::chrono::milliseconds PowerSyncOpenFactory::nextRetryDelay(std::chrono::milliseconds delay)
{
    return std::min(delay * 2, std::chrono::milliseconds(16));
}

sqlite3 *PowerSyncOpenFactory::retriedOpen(const SqliteOpenOptions &options) const
{
    QElapsedTimer stopwatch;
    stopwatch.start();
    std::chrono::milliseconds delay{2};
    while (true) {
        try {
            return openOnce(path(), options.readOnly);
        } catch (const SqliteException &error) {
            // Still busy when the window has passed: the last busy error is the answer.
            if (error.primaryResultCode() != SQLITE_BUSY || stopwatch.elapsed() >= kOpenRetryWindow.count())
                throw;
        }
        if (m_busyWait)
            m_busyWait(delay);
        else
            QThread::msleep(delay.count());
        delay = nextRetryDelay(delay);
    }
}

std::unique_ptr<SqliteConnection> PowerSyncOpenFactory::open(const SqliteOpenOptions &options) const
{
    enableExtension();
    sqlite3 *db = retriedOpen(options);
    auto connection = std::make_unique<SqliteConnection>(db, options.name, options.readOnly);
    const SqliteOptions &settings = sqliteOptions();
    pragma(db, QStringLiteral("PRAGMA busy_timeout = %1").arg(settings.lockTimeoutMs));
    if (options.primaryConnection)
        pragma(db, QStringLiteral("PRAGMA journal_mode = %1").arg(settings.journalMode));
    if (!options.readOnly) {
        pragma(db, QStringLiteral("PRAGMA journal_size_limit = %1").arg(settings.journalSizeLimit));
        pragma(db, QStringLiteral("PRAGMA cache_size = -%1").arg(settings.writerCacheKiB));
    }
    pragma(db, QStringLiteral("PRAGMA synchronous = %1").arg(settings.synchronous));
    pragma(db, QStringLiteral("PRAGMA recursive_triggers = TRUE"));
    // Statement journals (every write through a view runs triggers and needs one) stay in memory:
    // as temporary files they cost a file opened and written for every statement.
    pragma(db, QStringLiteral("PRAGMA temp_store = MEMORY"));
    setupFunctions(db, options.name);
    return connection;
}

void PowerSyncOpenFactory::setupFunctions(sqlite3 *db, const QString &connectionName)
{
    setupCommonDBFunctions(db, connectionName);
}

} // namespace replivo
