#pragma once

#include "foundation/stream.h"
#include "foundation/task.h"
#include "tovrik/infrastructure/logging/logging_service.h"

#include <QFuture>

#include <atomic>
#include <concepts>
#include <exception>
#include <memory>
#include <type_traits>

namespace tovrik {

namespace detail {
template <typename F>
struct FutureValue;
template <typename T>
struct FutureValue<QFuture<T>> {
    using type = T;
};
} // namespace detail

// Frames the runs and streams of one use case with fixed log lines.
class UseCaseLogger {
public:
    explicit UseCaseLogger(LoggingServicePtr service);

    void info(const QString &message) const;

    // Runs `action` (a function answering a QFuture) at once: logs "<name> started", then
    // "<name> succeeded" when it succeeds, or hands the failure to handle() with "<name> failed".
    // The answered future carries the action's value, or fails with the very same failure.
    template <typename Action>
        requires std::invocable<const Action &>
    std::invoke_result_t<const Action &> run(const QString &name, const Action &action) const
    {
        using Future = std::invoke_result_t<const Action &>;
        using T = typename detail::FutureValue<Future>::type;
        LoggingServicePtr service = m_service;
        service->info(name + QStringLiteral(" started"));
        Future future;
        try {
            future = action();
        } catch (...) {
            const std::exception_ptr failure = std::current_exception();
            service->handle(failure, {}, name + QStringLiteral(" failed"));
            return foundation::failedFuture<T>(failure);
        }
        return future.then(QtFuture::Launch::Sync, [service, name](Future done) -> T {
            try {
                if constexpr (std::is_void_v<T>) {
                    done.waitForFinished();
                    service->info(name + QStringLiteral(" succeeded"));
                } else {
                    T value = done.result();
                    service->info(name + QStringLiteral(" succeeded"));
                    return value;
                }
            } catch (...) {
                service->handle(std::current_exception(), {}, name + QStringLiteral(" failed"));
                throw;
            }
        });
    }

    // The same framing for a deferred action: each run of the answered task is one framed run.
    template <typename T>
    foundation::Task<T> run(const QString &name, const foundation::Task<T> &action) const
    {
        UseCaseLogger self = *this;
        return foundation::Task<T>([self, name, action] { return self.run(name, [action] { return action.run(); }); });
    }

    // Logs "<name> subscribed" at once and answers `stream` with every value described at debug
    // level before it is passed on. Errors are handed to handle() with "<name> stream error"; once a
    // value has passed they go no further (the listener keeps showing it), while an error before
    // the first value passes on, so that a listener waiting for it ends its loading with the
    // failure. The stream carries on with the following events. Done passes on.
    template <typename T, typename Describe>
    foundation::Stream<T> logStream(const QString &name, const foundation::Stream<T> &stream, Describe describe) const
    {
        LoggingServicePtr service = m_service;
        service->debug(name + QStringLiteral(" subscribed"));
        return foundation::Stream<T>([service, name, stream, describe](const foundation::StreamSink<T> &sink) {
            // Events of one subscription arrive one after another on the producing thread.
            auto delivered = std::make_shared<std::atomic_bool>(false);
            auto subscription = stream.listen(
                nullptr, foundation::StreamObserver<T>{
                             [service, describe, sink, delivered](const T &value) {
                                 // A failing description must not cost the listener its value.
                                 try {
                                     service->debug(describe(value));
                                 } catch (...) {
                                 }
                                 *delivered = true;
                                 sink.add(value);
                             },
                             [service, name, sink, delivered](const foundation::StreamError &error) {
                                 service->handle(error.error, error.stackTrace, name + QStringLiteral(" stream error"));
                                 if (!*delivered)
                                     sink.addError(error);
                             },
                             [sink] { sink.close(); }});
            return std::function<void()>([subscription] { subscription.cancel(); });
        });
    }

private:
    LoggingServicePtr m_service;
};

} // namespace tovrik
