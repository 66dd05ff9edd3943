#pragma once

#include "foundation/stream.h"

#include <QQueue>
#include <QRecursiveMutex>

#include <memory>

namespace tovrik {

// Each value of `source` in turn becomes the stream `expand` makes of it; that stream is followed
// until it ends before the next value is expanded (values arriving meanwhile wait their turn).
// Errors of either pass on; the result ends when the source and the last expansion have ended.
template <typename T, typename U, typename Expand>
foundation::Stream<U> expandInTurn(foundation::Stream<T> source, Expand expand)
{
    return foundation::Stream<U>([source, expand](const foundation::StreamSink<U> &sink) {
        struct State {
            QRecursiveMutex mutex;
            QQueue<T> waiting;
            bool expanding = false;
            bool sourceDone = false;
            bool stopped = false;
            foundation::Subscription source;
            foundation::Subscription current;
            std::function<void()> next;
        };
        auto state = std::make_shared<State>();
        const std::weak_ptr<State> weak = state;
        // Changes the state under its lock, then looks for the next value to expand.
        const auto thenNext = [weak](auto change) {
            const auto s = weak.lock();
            if (!s)
                return;
            {
                QMutexLocker lock(&s->mutex);
                change(*s);
            }
            s->next();
        };

        state->next = [weak, sink, expand, thenNext] {
            const auto s = weak.lock();
            if (!s)
                return;
            T value;
            {
                QMutexLocker lock(&s->mutex);
                if (s->stopped || s->expanding)
                    return;
                if (s->waiting.isEmpty()) {
                    if (s->sourceDone)
                        sink.close();
                    return;
                }
                value = s->waiting.dequeue();
                s->expanding = true;
            }
            foundation::Stream<U> expanded = expand(value);
            foundation::Subscription subscription = expanded.listen(
                nullptr, foundation::StreamObserver<U>{[sink](const U &v) { sink.add(v); },
                                                       [sink](const foundation::StreamError &e) { sink.addError(e); },
                                                       [thenNext] { thenNext([](State &s) { s.expanding = false; }); }});
            QMutexLocker lock(&s->mutex);
            s->current = subscription;
        };

        state->source = source.listen(
            nullptr, foundation::StreamObserver<T>{
                         [thenNext](const T &value) { thenNext([value](State &s) { s.waiting.enqueue(value); }); },
                         [sink](const foundation::StreamError &e) { sink.addError(e); },
                         [thenNext] { thenNext([](State &s) { s.sourceDone = true; }); }});

        return std::function<void()>([state] {
            QMutexLocker lock(&state->mutex);
            state->stopped = true;
            state->source.cancel();
            state->current.cancel();
        });
    });
}

} // namespace tovrik
