#pragma once

#include "replivo/database/lock_timeout_error.h"

#include "foundation/futures.h"

#include <QFuture>
#include <QMutex>
#include <QPromise>
#include <QString>

#include <chrono>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace replivo {

namespace detail {
template <typename F>
struct FutureValue;
template <typename T>
struct FutureValue<QFuture<T>> {
    using type = T;
};
} // namespace detail

// A mutex whose holder may hold it across asynchronous work: lock() answers a future that
// finishes once the lock is taken, in the order of the calls, and unlock() hands it to the next
// waiter. A waiter with a time-out that has not got the lock in time fails with LockTimeoutError.
// The time-out runs on a timer of the calling thread's event loop (or of the application's
// thread when the caller has none). The same mutex can be shared between threads.
class AsyncMutex {
public:
    explicit AsyncMutex(QString name);

    const QString &name() const { return m_state->name; }

    QFuture<void> lock(std::optional<std::chrono::milliseconds> timeout = std::nullopt);
    // The same with a callback instead of a future: `granted` runs once the lock is taken (at once
    // when it is free, else on the thread that releases it) or with the LockTimeoutError.
    void acquire(std::function<void(std::exception_ptr)> granted, std::optional<std::chrono::milliseconds> timeout = std::nullopt);
    void unlock();
    bool isLocked() const;

    // Runs `work` (answering a QFuture<T> or a T) inside the lock and releases the lock when it
    // has finished, successfully or not.
    template <typename Work>
    auto synchronized(Work work, std::optional<std::chrono::milliseconds> timeout = std::nullopt)
    {
        using Result = std::invoke_result_t<Work>;
        if constexpr (QtPrivate::isQFutureV<Result>)
            return run<typename detail::FutureValue<Result>::type>(std::move(work), timeout);
        else if constexpr (std::is_void_v<Result>)
            return run<void>([work] {
                work();
                return QtFuture::makeReadyFuture();
            }, timeout);
        else
            return run<Result>([work] { return QtFuture::makeReadyFuture(work()); }, timeout);
    }

private:
    struct Waiter {
        std::function<void(std::exception_ptr)> granted;
        bool settled = false;
    };
    struct State {
        QString name;
        QMutex mutex;
        bool locked = false;
        std::deque<std::shared_ptr<Waiter>> waiters;
    };

    static void release(const std::shared_ptr<State> &state);

    template <typename T, typename Work>
    QFuture<T> run(Work work, std::optional<std::chrono::milliseconds> timeout)
    {
        auto state = m_state;
        return lock(timeout)
            .then(QtFuture::Launch::Sync,
                  [state, work]() -> QFuture<T> {
                      QFuture<T> inner;
                      try {
                          inner = work();
                      } catch (...) {
                          release(state);
                          return foundation::failedFuture<T>(std::current_exception());
                      }
                      return inner.then(QtFuture::Launch::Sync, [state](QFuture<T> done) {
                          release(state);
                          return done;
                      }).unwrap();
                  })
            .unwrap();
    }

    std::shared_ptr<State> m_state;
};

} // namespace replivo
