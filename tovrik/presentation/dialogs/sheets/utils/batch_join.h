#pragma once

#include <QFuture>
#include <QList>

#include <exception>
#include <functional>

namespace tovrik {

// How a batch of operations (one per element, started together) ended.
struct BatchCount {
    int succeeded = 0;
    int failed = 0;
};

// Waits on the main thread for `runs` (each true when its element succeeded), counting each as it
// finishes; a run that fails with an exception counts as failed and is handed to `onException`
// with its index first. `done` runs once, after the last (at once for no runs).
void joinBatch(const QList<QFuture<bool>> &runs, std::function<void(int index, std::exception_ptr error)> onException,
               std::function<void(BatchCount)> done);

} // namespace tovrik
