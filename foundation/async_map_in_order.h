#pragma once

#include "foundation/futures.h"
#include "foundation/on_settled.h"
#include "foundation/stream.h"

#include <QCoreApplication>
#include <QFuture>
#include <QObject>

#include <deque>
#include <memory>
#include <utility>
#include <variant>

namespace foundation {

// Maps every value of `source` through `convert` (which answers a QFuture<U>) one value at a time:
// the next value is converted only after the previous result was delivered, so results come out
// in the order the values came in, however long each conversion takes. Source errors and a
// failed conversion are delivered as errors in their place; later values go on as usual. Values
// are heard and converted on the main thread.
template <typename U, typename T, typename Convert>
Stream<U> asyncMapInOrder(const Stream<T> &source, Convert convert)
{
    return Stream<U>([source, convert](const StreamSink<U> &sink) {
        struct State {
            QObject *context = nullptr;
            std::deque<std::variant<T, StreamError>> queue;
            bool busy = false;
            bool done = false;
            Subscription subscription;
        };
        // Once ended (the source done and drained, or the listener gone) the context goes too.
        const auto releaseContext = [](State &ended) {
            if (ended.context)
                ended.context->deleteLater();
            ended.context = nullptr;
        };
        auto state = std::make_shared<State>();
        state->context = new QObject();
        if (QCoreApplication *application = QCoreApplication::instance(); application && state->context->thread() != application->thread())
            state->context->moveToThread(application->thread());

        // Holds only a weak reference to itself through the state, so nothing keeps the state alive
        // once the subscription is cancelled.
        auto pump = std::make_shared<std::function<void()>>();
        std::weak_ptr<std::function<void()>> weakPump = pump;
        *pump = [state, sink, convert, weakPump, releaseContext]() {
            while (!state->busy && !sink.isCancelled()) {
                if (state->queue.empty()) {
                    if (state->done) {
                        sink.close();
                        releaseContext(*state);
                    }
                    return;
                }
                auto next = std::move(state->queue.front());
                state->queue.pop_front();
                if (auto *error = std::get_if<StreamError>(&next)) {
                    sink.addError(*error);
                    continue;
                }
                state->busy = true;
                QFuture<U> converted;
                try {
                    converted = convert(std::get<T>(next));
                } catch (...) {
                    converted = failedFuture<U>(std::current_exception());
                }
                onSettled(converted, state->context, [state, sink, weakPump](QFuture<U> finished) {
                    try {
                        const U value = finished.result();
                        if (!sink.isCancelled())
                            sink.add(value);
                    } catch (...) {
                        if (!sink.isCancelled())
                            sink.addError(std::current_exception());
                    }
                    state->busy = false;
                    if (auto again = weakPump.lock())
                        (*again)();
                });
            }
        };
        state->subscription = source.listen(
            state->context,
            StreamObserver<T>{[state, pump](const T &value) {
                                  state->queue.emplace_back(value);
                                  (*pump)();
                              },
                              [state, pump](const StreamError &error) {
                                  state->queue.emplace_back(error);
                                  (*pump)();
                              },
                              [state, pump] {
                                  state->done = true;
                                  (*pump)();
                              }});
        return std::function<void()>([state, pump, releaseContext]() mutable {
            // The stored subscription holds the listener, which holds the state: drop it too.
            std::exchange(state->subscription, Subscription()).cancel();
            state->queue.clear();
            releaseContext(*state);
            pump.reset();
        });
    });
}

} // namespace foundation
