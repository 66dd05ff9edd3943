#pragma once

#include "foundation/futures.h"
#include "foundation/on_settled.h"
#include "foundation/random_source.h"
#include "foundation/timers.h"

#include <QFuture>
#include <QPointer>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>

namespace foundation {

// Exponential back-off with a random spread: before attempt k + 1 (attempts counted from 1) the
// wait is delayFactor · 2^k, times a factor drawn evenly from [1 - randomizationFactor,
// 1 + randomizationFactor], and never more than maxDelay.
struct RetryOptions {
    std::chrono::milliseconds delayFactor{200};
    double randomizationFactor = 0.25;
    std::chrono::milliseconds maxDelay{30000};
    int maxAttempts = 5;

    // The wait after attempt `attempt` failed.
    std::chrono::milliseconds delayAfter(int attempt, RandomSource &random) const;
};

// Runs `call` and, while it fails and `retryIf` (every failure when unset) accepts the failure,
// runs it again after the back-off wait, at most `options.maxAttempts` times in all; the outcome
// is that of the last attempt. Waits run on `timers`; continuations on `context`'s thread.
template <typename T>
QFuture<T> retry(std::function<QFuture<T>()> call, RetryOptions options, std::shared_ptr<Timers> timers,
                 std::shared_ptr<RandomSource> random, QObject *context,
                 std::function<bool(std::exception_ptr)> retryIf = {})
{
    struct Run : std::enable_shared_from_this<Run> {
        std::function<QFuture<T>()> call;
        RetryOptions options;
        std::shared_ptr<Timers> timers;
        std::shared_ptr<RandomSource> random;
        QPointer<QObject> context;
        std::function<bool(std::exception_ptr)> retryIf;

        QFuture<T> attempt(int number)
        {
            QFuture<T> started;
            try {
                started = call();
            } catch (...) {
                started = failedFuture<T>(std::current_exception());
            }
            auto self = this->shared_from_this();
            return onSettled(started, context.data(),
                      [self, number](QFuture<T> done) -> QFuture<T> {
                          try {
                              done.waitForFinished();
                              return done;
                          } catch (...) {
                              const std::exception_ptr failure = std::current_exception();
                              if (number >= self->options.maxAttempts || (self->retryIf && !self->retryIf(failure)))
                                  return done;
                              const auto wait = self->options.delayAfter(number, *self->random);
                              return onSettled(self->timers->delay(wait, self->context.data()), self->context.data(),
                                               [self, number] { return self->attempt(number + 1); })
                                  .unwrap();
                          }
                      })
                .unwrap();
        }
    };
    auto run = std::make_shared<Run>();
    run->call = std::move(call);
    run->options = options;
    run->timers = std::move(timers);
    run->random = std::move(random);
    run->context = context;
    run->retryIf = std::move(retryIf);
    return run->attempt(1);
}

} // namespace foundation
