#pragma once

#include "replivo/database/crud_transaction.h"

#include <QFuture>

#include <memory>
#include <optional>

namespace replivo {

class PowerSyncDatabase;

// The queued transactions of a database's upload queue, oldest first, read one at a time when the
// reader asks for the next (each read under a read lock of its own). Reading changes nothing:
// reading the queue anew without completing gives the same transactions.
class CrudTransactionStream {
public:
    explicit CrudTransactionStream(PowerSyncDatabase &database);

    // The next transaction, or nothing at the end of the queue. A row that cannot be decoded fails
    // the read. Call again only after the previous call has finished.
    QFuture<std::optional<CrudTransaction>> next();

    // Removes the queued changes up to `lastClientId` and sets the '$local' target, in one write
    // transaction (see CrudTransaction::complete).
    static QFuture<void> complete(PowerSyncDatabase &database, qint64 lastClientId, std::optional<QString> writeCheckpoint);

private:
    struct State {
        PowerSyncDatabase *database;
        qint64 lastClientId = -1;
    };
    std::shared_ptr<State> m_state;
};

} // namespace replivo
