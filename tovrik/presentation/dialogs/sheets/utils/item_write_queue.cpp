#include "tovrik/presentation/dialogs/sheets/utils/item_write_queue.h"

#include "foundation/on_settled.h"

namespace tovrik {

void ItemWriteQueue::enqueue(const QString &itemId, Write write)
{
    QList<Write> &pending = m_pending[itemId];
    pending.append(std::move(write));
    if (pending.size() == 1)
        runNext(itemId);
}

void ItemWriteQueue::runNext(const QString &itemId)
{
    const Write write = m_pending.value(itemId).value(0);
    QFuture<void> running;
    try {
        running = write();
    } catch (...) {
        // A write that throws before it starts must not hold the writes behind it.
        finished(itemId);
        return;
    }
    // Whichever way it ends (done, failed, cancelled), the next write of the item may start.
    const QFuture<void> settled = foundation::onSettled(running, &m_context, [this, itemId](const QFuture<void> &) { finished(itemId); });
    foundation::onCanceled(settled, &m_context, [this, itemId] { finished(itemId); });
}

void ItemWriteQueue::finished(const QString &itemId)
{
    auto it = m_pending.find(itemId);
    if (it == m_pending.end())
        return;
    it->removeFirst();
    if (it->isEmpty()) {
        m_pending.erase(it);
        return;
    }
    runNext(itemId);
}

} // namespace tovrik
