#pragma once

#include "replivo/database/crud_entry.h"
#include "replivo/database/isolate_connection_factory.h"
#include "replivo/database/row.h"
#include "replivo/database/sqlite_connection.h"
#include "replivo/sync/async.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

struct sqlite3_stmt;

namespace replivo {

// The sync loop's access to the database: a connection of its own to the file, used on the sync
// worker's thread only, that runs every statement and transaction under the database write gate
// so that its writes never interleave with those of the main side's write connection, and none
// comes after the database has closed (the gate then throws "The database is closed"). After each
// committed write it hands the changed tables to `notifyUpdates` (the main side's watchers).
class BucketStorage {
public:
    BucketStorage(std::unique_ptr<SqliteConnection> connection, std::shared_ptr<WriteGate> writeGate,
                  std::function<void(const QSet<QString> &)> notifyUpdates = {});
    ~BucketStorage();
    BucketStorage(const BucketStorage &) = delete;
    BucketStorage &operator=(const BucketStorage &) = delete;

    // Opens a further connection of the database file (neither the primary one nor read-only)
    // with the factory's settings, on the calling thread.
    static std::shared_ptr<BucketStorage> open(const IsolateConnectionFactory &factory, const QString &name);

    // One call of the sync extension in one write transaction: "SELECT powersync_control(?, ?)"
    // with the operation and the payload (text, bytes or none). Answers the instruction array's
    // JSON text. Throws StateError "Pattern matching error" unless there is exactly one row.
    QByteArray control(const QString &operation, const std::optional<QByteArray> &payload = std::nullopt, bool binary = false);

    // Hands one received line to the extension outside any write transaction and without the
    // write mutex ("read_line_text" / "read_line_binary"): it is decoded and kept, nothing is
    // written, and the answer asks for "line_continue" calls that store it. Decoding a long line
    // so holds up no local write.
    QByteArray readLine(const QByteArray &line, bool binary);

    // "SELECT powersync_client_id() as client_id".
    QString getClientId();

    // Runs one statement; answers its rows.
    ResultSet select(const QString &sql, const QVariantList &arguments = {});

    // Runs `action(connection)` in one write transaction (no lock time-out): committed when it
    // returns, rolled back when it throws.
    template <typename F>
    auto writeTransaction(F action) -> std::invoke_result_t<F, SqliteConnection &>
    {
        std::lock_guard lock(*m_writeGate);
        Transaction transaction(*this);
        if constexpr (std::is_void_v<std::invoke_result_t<F, SqliteConnection &>>) {
            action(*m_connection);
            transaction.commit();
        } else {
            auto result = action(*m_connection);
            transaction.commit();
            return result;
        }
    }

    // The oldest queued local change ("SELECT * FROM ps_crud ORDER BY id ASC LIMIT 1"), or none.
    std::optional<CrudEntry> nextCrudItem();

    // When the '$local' bucket waits for a write checkpoint (target_op 9223372036854775807) and
    // changes were queued at all: fetches one with `checkpoint` and stores it as the target,
    // unless changes were queued meanwhile. Answers whether it was stored.
    Async<bool> updateLocalTarget(std::function<QFuture<QString>()> checkpoint);

    SqliteConnection &connection() { return *m_connection; }

private:
    class Transaction {
    public:
        explicit Transaction(BucketStorage &storage);
        ~Transaction();
        void commit();

    private:
        BucketStorage &m_storage;
        bool m_done = false;
    };

    void notifyCommitted();
    // One step of the prepared control statement on the connection as it stands.
    QByteArray runControl(const QString &operation, const std::optional<QByteArray> &payload, bool binary);

    std::unique_ptr<SqliteConnection> m_connection;
    std::shared_ptr<WriteGate> m_writeGate;
    std::function<void(const QSet<QString> &)> m_notifyUpdates;
    sqlite3_stmt *m_control = nullptr;
};

} // namespace replivo
