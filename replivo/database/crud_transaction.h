#pragma once

#include "replivo/database/crud_entry.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace replivo {

// The queued changes of one local write transaction, in client-id order.
class CrudTransaction {
public:
    using Completion = std::function<QFuture<void>(qint64 lastClientId, std::optional<QString> writeCheckpoint)>;

    CrudTransaction(qint64 transactionId, QList<CrudEntry> crud, Completion completion)
        : m_transactionId(transactionId), m_crud(std::move(crud)), m_completion(std::move(completion))
    {
    }

    qint64 transactionId() const { return m_transactionId; }
    const QList<CrudEntry> &crud() const { return m_crud; }

    // Removes every queued change up to this transaction's last one and sets the '$local' target:
    // to `writeCheckpoint` (a text holding an integer) when given and nothing else is queued,
    // otherwise to the largest 64-bit integer. All in one write transaction.
    QFuture<void> complete(std::optional<QString> writeCheckpoint = std::nullopt) const
    {
        return m_completion(m_crud.last().clientId, std::move(writeCheckpoint));
    }

    // "CrudTransaction<tx, [entries]>"
    QString toString() const
    {
        QStringList entries;
        for (const CrudEntry &entry : m_crud)
            entries.append(entry.toString());
        return QStringLiteral("CrudTransaction<%1, [%2]>").arg(QString::number(m_transactionId), entries.join(QStringLiteral(", ")));
    }

private:
    qint64 m_transactionId;
    QList<CrudEntry> m_crud;
    Completion m_completion;
};

} // namespace replivo
