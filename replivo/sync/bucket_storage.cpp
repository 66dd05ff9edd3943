/*
 * Runs the extension's control function and the sync loop's own queries on one owned connection.
 * control() works inside a write transaction, whose commit hands the changed tables to
 * m_notifyUpdates, while readLine() uses the same prepared statement outside one.
 * updateLocalTarget() spans a wait, so it reads first and checks everything again in a transaction
 * before it writes.
 */
#include "replivo/sync/bucket_storage.h"

#include "replivo/database/sqlite_exception.h"
#include "replivo/database/state_error.h"

#include <sqlite3.h>

namespace replivo {

namespace {

// The largest signed 64-bit integer, as text because it is spliced into SQL. updateLocalTarget()
// acts only while the '$local' bucket has it as target_op.
const QString kWaitingForCheckpoint = QStringLiteral("9223372036854775807");

[[noreturn]] void fail(sqlite3 *db, int rc)
{
    // The connection's extended code is the more precise one; `rc` is used when the connection
    // reports none.
    throw SqliteException(sqlite3_extended_errcode(db) ? sqlite3_extended_errcode(db) : rc, QString::fromUtf8(sqlite3_errmsg(db)),
                          QStringLiteral("SELECT powersync_control(?, ?)"));
}

} // namespace

BucketStorage::BucketStorage(std::unique_ptr<SqliteConnection> connection, std::shared_ptr<WriteGate> writeGate,
                             std::function<void(const QSet<QString> &)> notifyUpdates)
    : m_connection(std::move(connection)), m_writeGate(std::move(writeGate)), m_notifyUpdates(std::move(notifyUpdates))
{
}

BucketStorage::~BucketStorage()
{
    // Must happen before m_connection is destroyed, as SQLite does not fully close a connection
    // with open statements. Finalizing null does nothing.
    sqlite3_finalize(m_control);
}

std::shared_ptr<BucketStorage> BucketStorage::open(const IsolateConnectionFactory &factory, const QString &name)
{
    SqliteOpenOptions options;
    options.name = name;
    return std::make_shared<BucketStorage>(factory.openFactory->open(options), factory.writeGate, factory.notifyUpdates);
}

BucketStorage::Transaction::Transaction(BucketStorage &storage) : m_storage(storage)
{
    // IMMEDIATE takes the write lock now, so a transaction that reads first cannot fail later when
    // it turns to writing.
    m_storage.m_connection->executeScript(QStringLiteral("BEGIN IMMEDIATE"));
}

BucketStorage::Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        // SQLite ends the transaction itself on some errors, such as a full disk, and a ROLLBACK
        // would then fail.
        if (!m_storage.m_connection->isAutocommit())
            m_storage.m_connection->executeScript(QStringLiteral("ROLLBACK"));
    } catch (...) {
    }
    m_storage.m_connection->takeCommittedTables(); // nothing of a rolled-back transaction counts
}

void BucketStorage::Transaction::commit()
{
    m_storage.m_connection->executeScript(QStringLiteral("COMMIT"));
    // Set only once COMMIT has succeeded, so a failed one is rolled back by the destructor; set
    // before notifying, so a throwing listener does not look like a failed commit.
    m_done = true;
    m_storage.notifyCommitted();
}

void BucketStorage::notifyCommitted()
{
    const QSet<QString> tables = m_connection->takeCommittedTables();
    if (!tables.isEmpty() && m_notifyUpdates)
        m_notifyUpdates(tables);
}

QByteArray BucketStorage::control(const QString &operation, const std::optional<QByteArray> &payload, bool binary)
{
    return writeTransaction([&](SqliteConnection &) { return runControl(operation, payload, binary); });
}

QByteArray BucketStorage::readLine(const QByteArray &line, bool binary)
{
    // Neither the write gate nor a transaction: the extension only decodes the line here.
    return runControl(binary ? QStringLiteral("read_line_binary") : QStringLiteral("read_line_text"), line, binary);
}

QByteArray BucketStorage::runControl(const QString &operation, const std::optional<QByteArray> &payload, bool binary)
{
    sqlite3 *db = m_connection->handle();
    if (!m_control) {
        static const char kSql[] = "SELECT powersync_control(?, ?)";
        const int rc = sqlite3_prepare_v3(db, kSql, sizeof kSql - 1, SQLITE_PREPARE_PERSISTENT, &m_control, nullptr);
        if (rc != SQLITE_OK)
            fail(db, rc);
    }
    // Runs on every way out, exceptions included. A statement left in mid-step would stay active,
    // and clearing makes parameter 2 NULL for a later call without a payload.
    struct Reset {
        sqlite3_stmt *statement;
        ~Reset()
        {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    } reset{m_control};
    const QByteArray op = operation.toUtf8();
    sqlite3_bind_text(m_control, 1, op.constData(), int(op.size()), SQLITE_TRANSIENT);
    // The payload is bound without a copy: the caller's bytes outlive the call, and Reset unbinds
    // them before it returns.
    if (payload && binary)
        sqlite3_bind_blob(m_control, 2, payload->constData(), int(payload->size()), SQLITE_STATIC);
    else if (payload)
        sqlite3_bind_text(m_control, 2, payload->constData(), int(payload->size()), SQLITE_STATIC);
    int rc = sqlite3_step(m_control);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(db, rc);
    if (rc == SQLITE_DONE)
        throw StateError(QStringLiteral("Pattern matching error"));
    const auto *text = static_cast<const char *>(sqlite3_column_blob(m_control, 0));
    // Copied before the next step, which invalidates the column's memory.
    QByteArray answer(text, sqlite3_column_bytes(m_control, 0));
    // Exactly one row is expected, so this step has to report the end.
    rc = sqlite3_step(m_control);
    if (rc == SQLITE_ROW)
        throw StateError(QStringLiteral("Pattern matching error"));
    if (rc != SQLITE_DONE)
        fail(db, rc);
    return answer;
}

QString BucketStorage::getClientId()
{
    const ResultSet rows = select(QStringLiteral("SELECT powersync_client_id() as client_id"));
    if (rows.isEmpty())
        throw StateError(QStringLiteral("No element"));
    return rows.first()[QStringLiteral("client_id")].toString();
}

ResultSet BucketStorage::select(const QString &sql, const QVariantList &arguments)
{
    std::lock_guard lock(*m_writeGate);
    ResultSet rows = m_connection->execute(sql, arguments);
    // Outside a transaction the statement has committed by itself, so its tables are announced
    // here, with the gate still held; inside one they wait for the commit.
    if (m_connection->isAutocommit())
        notifyCommitted();
    return rows;
}

std::optional<CrudEntry> BucketStorage::nextCrudItem()
{
    const ResultSet rows = select(QStringLiteral("SELECT * FROM ps_crud ORDER BY id ASC LIMIT 1"));
    if (rows.isEmpty())
        return std::nullopt;
    return CrudEntry::fromRow(rows.first());
}

Async<bool> BucketStorage::updateLocalTarget(std::function<QFuture<QString>()> checkpoint)
{
    if (select(QStringLiteral("SELECT CAST(target_op AS TEXT) FROM ps_buckets WHERE name = '$local' AND target_op = ") +
               kWaitingForCheckpoint)
            .isEmpty())
        co_return false;
    const ResultSet sequence = select(QStringLiteral("SELECT seq FROM main.sqlite_sequence WHERE name = 'ps_crud'"));
    // No row means that nothing was ever queued in ps_crud.
    if (sequence.isEmpty())
        co_return false;
    const qint64 sequenceBefore = sequence.first().at(0).toLongLong();

    // Neither the gate nor a transaction is held during this wait, so local writes go on; the
    // checks below catch them.
    const QString writeCheckpoint = co_await checkpoint();

    co_return writeTransaction([&](SqliteConnection &connection) {
        if (!connection.execute(QStringLiteral("SELECT 1 FROM ps_crud LIMIT 1")).isEmpty())
            return false; // changes were queued meanwhile; a later pass uploads them and tries again
        const ResultSet now = connection.execute(QStringLiteral("SELECT seq FROM main.sqlite_sequence WHERE name = 'ps_crud'"));
        // An empty queue alone proves too little: if the sequence was 12 and change 13 was queued
        // and uploaded during the wait, ps_crud is empty again but the sequence says 13, and the
        // checkpoint is too old for it.
        if (now.isEmpty() || now.first().at(0).toLongLong() != sequenceBefore)
            return false; // changes were queued and uploaded meanwhile
        connection.execute(QStringLiteral("UPDATE ps_buckets SET target_op = CAST(? as INTEGER) WHERE name='$local'"), {writeCheckpoint});
        return true;
    });
}

} // namespace replivo
