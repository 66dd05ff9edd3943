#include "replivo/database/crud_transaction_stream.h"

namespace replivo {

CrudTransactionStream::CrudTransactionStream(Fetch fetch, CrudTransaction::Completion completion)
    : m_state(std::make_shared<State>())
{
    m_state->fetch = std::move(fetch);
    m_state->completion = std::move(completion);
}

QFuture<std::optional<CrudTransaction>> CrudTransactionStream::next()
{
    auto state = m_state;
    return state->fetch(state->lastClientId).then(QtFuture::Launch::Sync, [state](const ResultSet &rows) -> std::optional<CrudTransaction> {
        if (rows.isEmpty())
            return std::nullopt;
        QList<CrudEntry> entries;
        entries.reserve(rows.size());
        for (const Row &row : rows)
            entries.append(CrudEntry::fromRow(row));
        state->lastClientId = entries.last().clientId;
        return CrudTransaction(entries.last().transactionId, entries, state->completion);
    });
}

} // namespace replivo
