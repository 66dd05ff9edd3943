/*
 * Tallies a batch of futures in one state block that their settle handlers share; the handler that
 * brings the pending count to zero reports the total.
 */
#include "tovrik/presentation/dialogs/sheets/utils/batch_join.h"

#include "foundation/on_settled.h"

#include <memory>

namespace tovrik {

void joinBatch(const QList<QFuture<bool>> &runs, QObject *receiver, std::function<void(int index, std::exception_ptr error)> onException,
               std::function<void(BatchCount)> done)
{
    struct State {
        BatchCount count;
        qsizetype pending = 0;
        std::function<void(BatchCount)> done;
    };
    auto state = std::make_shared<State>();
    // Set to the full number before any handler is attached, so that a run which has already
    // finished cannot end the batch early.
    state->pending = runs.size();
    state->done = std::move(done);
    if (runs.isEmpty()) {
        state->done(state->count);
        return;
    }
    for (int i = 0; i < runs.size(); ++i) {
        foundation::onSettled(runs[i], receiver, [state, onException, i](QFuture<bool> finished) {
            bool ok = false;
            // A run's exception is rethrown by result(), before `ok` could become true, so it
            // counts as failed.
            try {
                ok = finished.result();
            } catch (...) {
                if (onException)
                    onException(i, std::current_exception());
            }
            ++(ok ? state->count.succeeded : state->count.failed);
            if (--state->pending == 0)
                state->done(state->count);
        });
    }
}

} // namespace tovrik
