#pragma once

#include "replivo/database/crud_transaction.h"
#include "replivo/database/row.h"

#include <QFuture>

#include <functional>
#include <memory>
#include <optional>

namespace replivo {

// The queued transactions, oldest first, read one at a time when the reader asks for the next
// (each read under a read lock of its own). Reading changes nothing: reading the queue anew
// without completing gives the same transactions.
class CrudTransactionStream {
public:
    // The run of queue rows (id, tx_id, data) after `afterClientId` that forms one transaction.
    using Fetch = std::function<QFuture<ResultSet>(qint64 afterClientId)>;

    CrudTransactionStream(Fetch fetch, CrudTransaction::Completion completion);

    // The next transaction, or nothing at the end of the queue. A row that cannot be decoded fails
    // the read. Call again only after the previous call has finished.
    QFuture<std::optional<CrudTransaction>> next();

private:
    struct State {
        Fetch fetch;
        CrudTransaction::Completion completion;
        qint64 lastClientId = -1;
    };
    std::shared_ptr<State> m_state;
};

} // namespace replivo
