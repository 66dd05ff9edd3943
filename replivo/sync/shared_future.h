#pragma once

#include <QFuture>
#include <QMutex>
#include <QPromise>

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace replivo {

// One outcome for several waiters. Qt 6.4 keeps one continuation per future: chaining a second
// one drops the first, whose own future is cancelled at once while the work still runs. So each
// follower gets a future of its own, settled with the source's outcome (value, failure or
// cancellation) on the thread that settles the source. Thread-safe; copies share the source.
template <typename T>
class SharedFuture {
public:
    // None: finished, and followers are cancelled.
    SharedFuture() = default;
    explicit SharedFuture(QFuture<T> source) : m_state(std::make_shared<State>(source))
    {
        const std::shared_ptr<State> state = m_state;
        const auto settle = [state] { state->settle(); };
        source.then(QtFuture::Launch::Sync, [settle](QFuture<T>) { settle(); }).onCanceled(settle);
    }

    bool isFinished() const { return !m_state || m_state->isSettled(); }

    QFuture<T> follow() const
    {
        auto follower = std::make_shared<QPromise<T>>();
        follower->start();
        if (m_state)
            return m_state->follow(std::move(follower));
        follower->future().cancel();
        follower->finish();
        return follower->future();
    }

private:
    struct State {
        explicit State(QFuture<T> source) : source(std::move(source)) {}

        bool isSettled() const
        {
            QMutexLocker lock(&mutex);
            return settled;
        }

        QFuture<T> follow(std::shared_ptr<QPromise<T>> follower)
        {
            const QFuture<T> future = follower->future();
            QMutexLocker lock(&mutex);
            if (!settled) {
                followers.push_back(std::move(follower));
                return future;
            }
            lock.unlock();
            settleFollower(*follower);
            return future;
        }

        void settle()
        {
            std::vector<std::shared_ptr<QPromise<T>>> waiting;
            {
                QMutexLocker lock(&mutex);
                settled = true;
                waiting.swap(followers);
            }
            for (const auto &follower : waiting)
                settleFollower(*follower);
        }

        void settleFollower(QPromise<T> &follower)
        {
            try {
                // Unfinished here only when the continuation above was dropped for another.
                if (source.isFinished())
                    source.waitForFinished(); // rethrows a failure
                if (!source.isFinished() || source.isCanceled())
                    follower.future().cancel();
                else if constexpr (!std::is_void_v<T>)
                    follower.addResult(source.result());
            } catch (...) {
                follower.setException(std::current_exception());
            }
            follower.finish();
        }

        mutable QMutex mutex;
        QFuture<T> source;
        std::vector<std::shared_ptr<QPromise<T>>> followers;
        bool settled = false;
    };

    std::shared_ptr<State> m_state;
};

} // namespace replivo
