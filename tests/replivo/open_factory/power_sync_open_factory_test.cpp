/*
 * Tests how PowerSyncOpenFactory opens a database file that another connection has locked.
 * FileHolder takes the lock with plain SQLite calls, and openOnThread runs the opening on a second
 * thread and brings back either a connection or the exception. Between them the tests cover the
 * growth of the retry delay, a lock that outlasts the retries, one released during a retry, and an
 * error that isn't retried.
 */
#include "replivo/database/sqlite_exception.h"
#include "replivo/open_factory/power_sync_open_factory.h"

#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace replivo;
using namespace std::chrono_literals;

namespace {

// Another connection holding the file with an exclusive lock, as another process would.
class FileHolder {
public:
    explicit FileHolder(const QString &path)
    {
        sqlite3_open(path.toUtf8().constData(), &m_db);
        // The table is created before the exclusive transaction begins, and the inserted row stays
        // uncommitted until release(). The open transaction is what keeps the file locked.
        sqlite3_exec(m_db, "CREATE TABLE t(x); PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO t VALUES (1);",
                     nullptr, nullptr, nullptr);
    }
    ~FileHolder() { release(); }
    // Commits before closing, since closing alone would roll the row back. Clearing the pointer
    // makes a second call do nothing, which the destructor relies on after an explicit release.
    void release()
    {
        if (!m_db)
            return;
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
        m_db = nullptr;
    }

private:
    sqlite3 *m_db = nullptr;
};

// Opens on a thread of its own, as the pool's workers do.
std::pair<std::unique_ptr<SqliteConnection>, std::optional<SqliteException>> openOnThread(const PowerSyncOpenFactory &factory)
{
    std::unique_ptr<SqliteConnection> connection;
    std::optional<SqliteException> failure;
    // The exception is caught inside the thread because it can't cross to the caller. Capturing
    // locals by reference works because wait() blocks until the thread has finished with them.
    QThread *thread = QThread::create([&] {
        try {
            connection = factory.open(SqliteOpenOptions{true, false, QStringLiteral("sqlite-writer")});
        } catch (const SqliteException &error) {
            failure = error;
        }
    });
    thread->start();
    thread->wait();
    delete thread;
    return {std::move(connection), failure};
}

} // namespace

TEST(PowerSyncOpenFactory, RetryDelaysDoubleUpTo16Milliseconds)
{
    std::vector<long> delays;
    std::chrono::milliseconds delay = 2ms;
    for (int i = 0; i < 6; ++i) {
        // The delay is stored before it is advanced, so the list begins with the initial 2.
        delays.push_back(long(delay.count()));
        delay = PowerSyncOpenFactory::nextRetryDelay(delay);
    }
    EXPECT_EQ(delays, (std::vector<long>{2, 4, 8, 16, 16, 16}));
}

TEST(PowerSyncOpenFactory, AFileStillBusyAfterTheRetriesGivesTheLastBusyError)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("busy.db"));
    // Lives until the end of the test, so the lock outlasts the retries.
    FileHolder holder(path);
    auto [connection, failure] = openOnThread(PowerSyncOpenFactory(path));
    EXPECT_FALSE(connection);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->primaryResultCode(), SQLITE_BUSY);
    EXPECT_EQ(failure->message(), QStringLiteral("database is locked"));
}

TEST(PowerSyncOpenFactory, OpensOnceTheOtherConnectionLetsGoDuringTheRetries)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("busy.db"));
    FileHolder holder(path);
    // The other connection lets go while the first retry waits.
    PowerSyncOpenFactory factory(path);
    std::vector<long> waits;
    // Takes the place of the real wait: it records the delay asked for and releases the lock. The
    // test thread is blocked in openOnThread meanwhile, so it doesn't touch waits or holder at the
    // same time.
    factory.setBusyWait([&](std::chrono::milliseconds delay) {
        waits.push_back(long(delay.count()));
        holder.release();
    });
    auto [connection, failure] = openOnThread(factory);
    EXPECT_FALSE(failure.has_value()) << failure->message().toStdString();
    ASSERT_TRUE(connection);
    // A single wait of 2 ms means the very next attempt succeeded. The count of 1 below is the row
    // that release() committed.
    EXPECT_EQ(waits, std::vector<long>{2});
    EXPECT_EQ(connection->execute(QStringLiteral("SELECT count(*) FROM t")).first().at(0), 1LL);
}

TEST(PowerSyncOpenFactory, AnErrorOtherThanBusyEndsTheOpeningAtOnce)
{
    QTemporaryDir directory;
    // SQLite creates a missing file but not missing directories, so this path can't be opened
    // however often it is tried.
    auto [connection, failure] = openOnThread(PowerSyncOpenFactory(directory.filePath(QStringLiteral("no/such/dir.db"))));
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->primaryResultCode(), SQLITE_CANTOPEN);
}
