#pragma once

#include "foundation/providers/provider.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace tovrik {

// Runs the writes of one item one after the other. Each write starts only once the previous write
// of the same item has finished, so that it can be built from the item as that write left it:
// two quick edits of different fields then both hold, where two overlapping writes, each built
// from the same old item, would revert each other. Writes of different items do not wait for
// each other. Main thread only.
class ItemWriteQueue {
public:
    // Starts the write and answers when it has finished (whatever its outcome).
    using Write = std::function<QFuture<void>()>;

    // Runs `write` after the writes of `itemId` queued before it.
    void enqueue(const QString &itemId, Write write);
    // Whether a write of `itemId` runs or waits.
    bool isBusy(const QString &itemId) const { return m_pending.contains(itemId); }

private:
    void runNext(const QString &itemId);
    void finished(const QString &itemId);

    QHash<QString, QList<Write>> m_pending;
    QObject m_context;
};

// One queue for the whole run, shared by every view that edits items.
extern const foundation::Provider<std::shared_ptr<ItemWriteQueue>> itemWriteQueueProvider;

} // namespace tovrik
