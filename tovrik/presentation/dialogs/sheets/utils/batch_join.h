#pragma once

#include <QFuture>
#include <QList>

class QObject;

#include <exception>
#include <functional>

namespace tovrik {

// How a batch of operations (one per element, started together) ended.
struct BatchCount {
    int succeeded = 0;
    int failed = 0;
};

// Waits for `runs` (each true when its element succeeded) on the thread of `receiver`, counting
// each as it finishes; a run that fails with an exception counts as failed and is handed to
// `onException` with its index first. `done` runs once, after the last (at once for no runs),
// unless the receiver has gone by then.
void joinBatch(const QList<QFuture<bool>> &runs, QObject *receiver, std::function<void(int index, std::exception_ptr error)> onException,
               std::function<void(BatchCount)> done);

} // namespace tovrik
