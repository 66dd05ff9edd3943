#pragma once

#include "tovrik/infrastructure/database/powersync/typed_table_updates.h"

#include "replivo/database/power_sync_database.h"

#include "foundation/stream.h"

#include <QMutex>
#include <QSet>

#include <functional>
#include <memory>

namespace tovrik {

namespace detail {

template <typename T>
struct WatchState : std::enable_shared_from_this<WatchState<T>> {
    std::function<QFuture<T>()> run;
    foundation::StreamSink<T> sink;
    QMutex mutex;
    bool running = false;
    bool again = false;

    WatchState(std::function<QFuture<T>()> query, foundation::StreamSink<T> target) : run(std::move(query)), sink(std::move(target)) {}

    void request()
    {
        {
            QMutexLocker lock(&mutex);
            if (running) {
                again = true;
                return;
            }
            running = true;
        }
        start();
    }

    void start()
    {
        if (sink.isCancelled())
            return;
        auto self = this->shared_from_this();
        run().then(QtFuture::Launch::Sync, [self](QFuture<T> done) {
            try {
                self->sink.add(done.result());
            } catch (...) {
                self->sink.addError(std::current_exception());
            }
            self->finished();
        });
    }

    void finished()
    {
        {
            QMutexLocker lock(&mutex);
            if (!again) {
                running = false;
                return;
            }
            again = false;
        }
        start();
    }
};

} // namespace detail

// A query that runs when listened to and again after every committed write to one of `tables`
// (either copy of a user-data table counts), emitting each result. Runs never overlap, so results
// follow the order of the writes; writes during a run cause one more run. A failed run emits the
// failure and the stream goes on.
template <typename T>
foundation::Stream<T> watchQuery(std::shared_ptr<replivo::PowerSyncDatabase> database, std::function<QFuture<T>()> run,
                                 QSet<QString> tables)
{
    return foundation::Stream<T>([database, run, tables](const foundation::StreamSink<T> &sink) {
        auto state = std::make_shared<detail::WatchState<T>>(run, sink);
        const foundation::Subscription updates =
            database->updates().listen(nullptr, [state, tables](const replivo::PowerSyncUpdateNotification &notification) {
                if (typedTableUpdates(notification).intersects(tables))
                    state->request();
            });
        state->request();
        return std::function<void()>([updates] { updates.cancel(); });
    });
}

} // namespace tovrik
