#pragma once

#include "foundation/futures.h"

#include <QFuture>

#include <memory>

namespace tovrik {

// The stores in flight of a holder that sets its value at once and then writes it into the
// settings record. While one is in flight, a record arriving from the store is older than the
// holder's value (an earlier store of its own), so the holder keeps its value: quick successive
// changes then all land, and the last store brings the record level with the holder again.
class PendingStores {
public:
    bool any() const { return *m_count > 0; }

    // Counts `store` until it has finished; the answered future finishes (on the main thread) as
    // `store` does, failing with its failure.
    QFuture<void> track(QFuture<void> store) const
    {
        ++*m_count;
        return store.then(foundation::mainThreadContext(), [count = m_count](QFuture<void> done) {
            --*count;
            done.waitForFinished(); // rethrows the store's failure
        });
    }

private:
    std::shared_ptr<int> m_count = std::make_shared<int>(0);
};

} // namespace tovrik
