#pragma once

#include "replivo/database/power_sync_database.h"

#include "foundation/stream.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

namespace tovrik {

// Runs a query once per listener and again after every committed write that touches one of
// `tables` (view names; a write to either copy of a user-data table counts as its view). Runs never
// overlap: a change seen during a run starts exactly one more run after it. Lives on the thread
// that listened.
class QueryRerunner : public QObject {
public:
    // `runOnce` starts one run and answers a future that finishes when its result was delivered.
    QueryRerunner(std::shared_ptr<replivo::PowerSyncDatabase> database, QSet<QString> tables,
                  std::function<QFuture<void>(QObject *context)> runOnce);
    ~QueryRerunner() override;

    void start();

private:
    void request();

    std::shared_ptr<replivo::PowerSyncDatabase> m_database;
    QSet<QString> m_tables;
    std::function<QFuture<void>(QObject *)> m_runOnce;
    foundation::Subscription m_updates;
    bool m_running = false;
    bool m_dirty = false;
};

// A stream of `run()`'s results, re-run as QueryRerunner describes. A failed run is an error event;
// the stream stays open.
template <typename T>
foundation::Stream<T> watchQuery(std::shared_ptr<replivo::PowerSyncDatabase> database, QSet<QString> tables,
                                 std::function<QFuture<T>()> run)
{
    return foundation::Stream<T>([database, tables, run](const foundation::StreamSink<T> &sink) {
        auto *rerunner = new QueryRerunner(database, tables, [run, sink](QObject *context) {
            QFuture<T> future;
            try {
                future = run();
            } catch (...) {
                sink.addError(std::current_exception());
                return QtFuture::makeReadyFuture();
            }
            return future.then(context, [sink](QFuture<T> done) {
                try {
                    sink.add(done.result());
                } catch (...) {
                    sink.addError(foundation::unwrapException(std::current_exception()));
                }
            });
        });
        rerunner->start();
        QPointer<QueryRerunner> guard(rerunner);
        return std::function<void()>([guard] {
            if (guard)
                guard->deleteLater();
        });
    });
}

// A future that already holds `value` (also for list types, which makeReadyFuture would split).
template <typename T>
QFuture<T> readyFuture(T value)
{
    QPromise<T> promise;
    QFuture<T> future = promise.future();
    promise.start();
    promise.addResult(std::move(value));
    promise.finish();
    return future;
}

// A future that has already failed with `error`.
template <typename T>
QFuture<T> failedFuture(std::exception_ptr error)
{
    QPromise<T> promise;
    QFuture<T> future = promise.future();
    promise.start();
    promise.setException(error);
    promise.finish();
    return future;
}

// Listens to the stream that `make` answers once it is ready (on the listener's thread) and passes
// on its events; a failure of `make` is an error event.
template <typename T>
foundation::Stream<T> deferredStream(std::function<QFuture<foundation::Stream<T>>()> make)
{
    return foundation::Stream<T>([make](const foundation::StreamSink<T> &sink) {
        auto *holder = new QObject();
        auto inner = std::make_shared<foundation::Subscription>();
        QFuture<foundation::Stream<T>> made;
        try {
            made = make();
        } catch (...) {
            made = failedFuture<foundation::Stream<T>>(std::current_exception());
        }
        made.then(holder, [holder, inner, sink](QFuture<foundation::Stream<T>> done) {
            try {
                *inner = done.result().listen(
                    holder, [sink](const T &value) { sink.add(value); },
                    [sink](const foundation::StreamError &error) { sink.addError(error); }, [sink] { sink.close(); });
            } catch (...) {
                sink.addError(foundation::unwrapException(std::current_exception()));
            }
        });
        QPointer<QObject> guard(holder);
        return std::function<void()>([guard, inner] {
            inner->cancel();
            if (guard)
                guard->deleteLater();
        });
    });
}

// A stream that emits `value` once and closes (reads without a usable organisation).
template <typename T>
foundation::Stream<T> emitOnce(T value)
{
    return foundation::Stream<T>::value(std::move(value));
}

} // namespace tovrik
