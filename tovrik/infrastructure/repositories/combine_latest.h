#pragma once

#include "foundation/stream.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace tovrik {

namespace detail {

template <typename R, typename F, typename... Ts, std::size_t... I>
foundation::Stream<R> combineLatestOnMainThread(F compute, std::tuple<foundation::Stream<Ts>...> inputs, std::index_sequence<I...>)
{
    return foundation::Stream<R>([compute, inputs](const foundation::StreamSink<R> &sink) {
        struct State {
            std::tuple<std::optional<Ts>...> latest;
            std::array<bool, sizeof...(Ts)> done{};
            std::array<foundation::Subscription, sizeof...(Ts)> subscriptions;
        };
        auto state = std::make_shared<State>();
        // Events are heard on the application's main thread, whichever thread listens.
        auto *holder = new QObject();
        if (QCoreApplication *application = QCoreApplication::instance(); application && holder->thread() != application->thread())
            holder->moveToThread(application->thread());
        QPointer<QObject> guard(holder);
        // Once ended (every input done, or the listener gone) the holder goes too.
        const auto release = [guard] {
            if (guard)
                guard->deleteLater();
        };
        const auto deliver = [state, sink, compute] {
            if (!(std::get<I>(state->latest).has_value() && ...))
                return;
            try {
                sink.add(compute(*std::get<I>(state->latest)...));
            } catch (...) {
                sink.addError(std::current_exception());
            }
        };
        (
            [&] {
                state->subscriptions[I] = std::get<I>(inputs).listen(
                    holder,
                    [state, deliver](const auto &value) {
                        std::get<I>(state->latest) = value;
                        deliver();
                    },
                    [sink](const foundation::StreamError &error) { sink.addError(error); },
                    [state, sink, release] {
                        state->done[I] = true;
                        if (std::all_of(state->done.begin(), state->done.end(), [](bool d) { return d; })) {
                            sink.close();
                            release();
                        }
                    });
            }(),
            ...);
        return std::function<void()>([state, release] {
            for (const foundation::Subscription &subscription : state->subscriptions)
                subscription.cancel();
            release();
        });
    });
}

} // namespace detail

// Computes `compute(latest value of each input...)` on the application's main thread: first when
// every input has delivered once, then whenever any delivers again. Errors of an input pass on
// (the others' values are kept); the stream ends when every input has ended. A throwing compute
// is an error event.
template <typename F, typename... Ts>
auto combineLatestOnMainThread(F compute, foundation::Stream<Ts>... inputs)
{
    using R = std::decay_t<std::invoke_result_t<F, const Ts &...>>;
    return detail::combineLatestOnMainThread<R>(std::move(compute), std::make_tuple(std::move(inputs)...),
                                                std::index_sequence_for<Ts...>{});
}

} // namespace tovrik
