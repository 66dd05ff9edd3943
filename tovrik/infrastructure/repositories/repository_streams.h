#pragma once

#include "foundation/on_settled.h"
#include "tovrik/infrastructure/database/watched_query.h"

#include "replivo/database/power_sync_database.h"

#include "foundation/futures.h"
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

// The typed layer's watched query with the tables first, as the repositories write it.
template <typename T>
foundation::Stream<T> watchQuery(std::shared_ptr<replivo::PowerSyncDatabase> database, QSet<QString> tables,
                                 std::function<QFuture<T>()> run)
{
    return watchQuery<T>(std::move(database), std::move(run), std::move(tables));
}

using foundation::failedFuture;
using foundation::readyFuture;

// Listens to the stream that `make` answers once it is ready (on the listener's thread) and passes
// on its events; a failure of `make` is an error event. The object that carries the inner
// listening goes when the listener cancels, when the inner stream ends, or at once when `make`
// failed.
template <typename T>
foundation::Stream<T> deferredStream(std::function<QFuture<foundation::Stream<T>>()> make)
{
    return foundation::Stream<T>([make](const foundation::StreamSink<T> &sink) {
        auto *holder = new QObject();
        QPointer<QObject> guard(holder);
        const auto release = [guard] {
            if (guard)
                guard->deleteLater();
        };
        auto inner = std::make_shared<foundation::Subscription>();
        QFuture<foundation::Stream<T>> made;
        try {
            made = make();
        } catch (...) {
            made = failedFuture<foundation::Stream<T>>(std::current_exception());
        }
        foundation::onSettled(made, holder, [holder, inner, sink, release](QFuture<foundation::Stream<T>> done) {
            try {
                *inner = done.result().listen(
                    holder, [sink](const T &value) { sink.add(value); },
                    [sink](const foundation::StreamError &error) { sink.addError(error); },
                    [sink, release] {
                        sink.close();
                        release();
                    });
            } catch (...) {
                sink.addError(foundation::unwrapException(std::current_exception()));
                release();
            }
        });
        return std::function<void()>([inner, release] {
            inner->cancel();
            release();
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
