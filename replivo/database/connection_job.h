#pragma once

#include "replivo/database/sqlite_connection.h"

#include <QDeadlineTimer>
#include <QFuture>
#include <QPromise>

#include <exception>
#include <functional>
#include <memory>

namespace replivo {

// Work for one connection's worker. The worker runs `action` with its connection and then settles
// the job's future with finish(): with the failure `action` threw, or with the failure that kept
// the job from running.
struct ConnectionJob {
    std::function<void(SqliteConnection &)> action;
    std::shared_ptr<QPromise<void>> promise;
    // For work under the write lock: when waiting for the lock must end.
    QDeadlineTimer lockDeadline = QDeadlineTimer(QDeadlineTimer::Forever);

    void finish(std::exception_ptr error = {}) const
    {
        if (error)
            promise->setException(error);
        promise->finish();
    }

    // Runs the action, catching what it throws.
    std::exception_ptr runWith(SqliteConnection &connection) const
    {
        try {
            action(connection);
        } catch (...) {
            return std::current_exception();
        }
        return {};
    }

    static std::pair<ConnectionJob, QFuture<void>> make(std::function<void(SqliteConnection &)> action)
    {
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        QFuture<void> future = promise->future();
        return {ConnectionJob{std::move(action), std::move(promise)}, future};
    }
};

} // namespace replivo
