#include "replivo/database/crud_transaction_stream.h"

#include "replivo/database/power_sync_database.h"

namespace replivo {

namespace {

// The queue rows after a client id that form one transaction: the next row, then each row whose
// id follows on and whose transaction id is the same.
const QString kTransactionQuery = QStringLiteral(
    "WITH RECURSIVE crud_entries AS ("
    " SELECT id, tx_id, data FROM ps_crud WHERE id = (SELECT min(id) FROM ps_crud WHERE id > ?)"
    " UNION ALL"
    " SELECT ps_crud.id, ps_crud.tx_id, ps_crud.data FROM ps_crud"
    " INNER JOIN crud_entries ON crud_entries.id + 1 = ps_crud.rowid"
    " WHERE crud_entries.tx_id = ps_crud.tx_id"
    ") SELECT id, tx_id, data FROM crud_entries ORDER BY id");

const QString kAwaitingCheckpoint = QStringLiteral("9223372036854775807");

} // namespace

CrudTransactionStream::CrudTransactionStream(PowerSyncDatabase &database)
    : m_state(std::make_shared<State>(State{&database}))
{
}

QFuture<std::optional<CrudTransaction>> CrudTransactionStream::next()
{
    auto state = m_state;
    PowerSyncDatabase *database = state->database;
    // Decoded on the reader's thread, so the caller gets the transaction itself.
    return database->read([state, database](SqliteConnection &connection) -> std::optional<CrudTransaction> {
        const ResultSet rows = connection.execute(kTransactionQuery, {state->lastClientId});
        if (rows.isEmpty())
            return std::nullopt;
        QList<CrudEntry> entries;
        entries.reserve(rows.size());
        for (const Row &row : rows)
            entries.append(CrudEntry::fromRow(row));
        state->lastClientId = entries.last().clientId;
        return CrudTransaction(entries.last().transactionId, entries,
                               [database](qint64 lastClientId, std::optional<QString> writeCheckpoint) {
                                   return complete(*database, lastClientId, std::move(writeCheckpoint));
                               });
    });
}

QFuture<void> CrudTransactionStream::complete(PowerSyncDatabase &database, qint64 lastClientId, std::optional<QString> writeCheckpoint)
{
    return database.writeTransaction([lastClientId, writeCheckpoint](SqliteConnection &connection) {
        // Until the checkpoint that brings them back, the service's copies of these rows are old.
        connection.execute(QStringLiteral("INSERT OR IGNORE INTO ps_uploaded_rows(row_type, row_id)"
                                          " SELECT json_extract(data, '$.type'), json_extract(data, '$.id') FROM ps_crud WHERE id <= ?"),
                           {lastClientId});
        connection.execute(QStringLiteral("DELETE FROM ps_crud WHERE id <= ?"), {lastClientId});
        if (writeCheckpoint && connection.execute(QStringLiteral("SELECT 1 FROM ps_crud LIMIT 1")).isEmpty()) {
            connection.execute(QStringLiteral("UPDATE ps_buckets SET target_op = CAST(? as INTEGER) WHERE name='$local'"), {*writeCheckpoint});
        } else {
            connection.execute(QStringLiteral("UPDATE ps_buckets SET target_op = ") + kAwaitingCheckpoint + QStringLiteral(" WHERE name='$local'"));
        }
    });
}

} // namespace replivo
