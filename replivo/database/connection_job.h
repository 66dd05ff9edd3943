#pragma once

#include "replivo/database/chain_gate.h"
#include "replivo/database/sqlite_connection.h"

#include <QDeadlineTimer>
#include <QFuture>
#include <QPromise>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace replivo {

// Work for one connection's worker. The worker runs `action` with its connection and then calls
// `settle` once: with the failure `action` threw, or with nothing. A job that cannot run (the
// queue closed, the lock not taken in time) is settled with the reason instead. Settling happens
// on the worker's thread; jobs made by make() settle a promise there, once the thread that made
// the job has chained onto its future (see ChainGate).
struct ConnectionJob {
    std::function<void(SqliteConnection &)> action;
    std::function<void(std::exception_ptr)> settle;
    // For work under the write lock: when waiting for the lock must end.
    QDeadlineTimer lockDeadline = QDeadlineTimer(QDeadlineTimer::Forever);

    // Runs the action, answering what it threw.
    std::exception_ptr runWith(SqliteConnection &connection) const
    {
        try {
            action(connection);
        } catch (...) {
            return std::current_exception();
        }
        return {};
    }

    // A job that runs `action(connection)` and its future, which carries the action's result or
    // failure.
    template <typename F>
    static auto make(F action)
    {
        using T = std::invoke_result_t<F, SqliteConnection &>;
        auto promise = std::make_shared<QPromise<T>>();
        promise->start();
        QFuture<T> future = promise->future();
        const std::shared_ptr<ChainGate> gate = ChainGate::forCallingThread();
        ConnectionJob job;
        if constexpr (std::is_void_v<T>) {
            job.action = std::move(action);
            job.settle = [promise, gate](std::exception_ptr error) {
                if (gate)
                    gate->waitUntilOpen();
                if (error)
                    promise->setException(error);
                promise->finish();
            };
        } else {
            auto result = std::make_shared<std::optional<T>>();
            job.action = [action = std::move(action), result](SqliteConnection &connection) { result->emplace(action(connection)); };
            job.settle = [promise, result, gate](std::exception_ptr error) {
                if (gate)
                    gate->waitUntilOpen();
                if (error)
                    promise->setException(error);
                else
                    promise->addResult(std::move(**result));
                promise->finish();
            };
        }
        return std::pair<ConnectionJob, QFuture<T>>(std::move(job), future);
    }
};

} // namespace replivo
