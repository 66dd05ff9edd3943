#pragma once

#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace foundation {

// An error event of a stream: the failure and, where one was captured, a stack trace text.
struct StreamError {
    std::exception_ptr error;
    QString stackTrace;
};

// The failure itself: work run on the thread pool carries a non-Qt exception wrapped in
// QUnhandledException, which this unwraps.
std::exception_ptr unwrapException(const std::exception_ptr &error);

// Text of a failure for logs: the exception's what() where it has one.
QString describeException(const std::exception_ptr &error);

template <typename T>
struct StreamObserver {
    std::function<void(const T &)> onData;
    std::function<void(const StreamError &)> onError;
    std::function<void()> onDone;
};

namespace detail {

// The shared state of one subscription. Deliveries are queued to the listener's context object
// (or made at once when there is none); cancelling, finishing or destroying the context stops
// them. Posting happens under the mutex and the context's destruction takes the same mutex, so a
// post never reaches a context that is being destroyed. Once the subscription ends (cancelled or
// done) it lets go of the observer: listeners commonly capture what holds their subscription, and
// that cycle must not outlive the subscription. A delivery under way keeps its own reference.
template <typename T>
class SubscriptionState : public std::enable_shared_from_this<SubscriptionState<T>> {
public:
    SubscriptionState(QObject *context, StreamObserver<T> observer)
        : m_context(context), m_observer(std::make_shared<StreamObserver<T>>(std::move(observer)))
    {
    }

    ~SubscriptionState()
    {
        QObject::disconnect(m_destroyedConnection);
    }

    void attachToContext()
    {
        if (!m_context)
            return;
        std::weak_ptr<SubscriptionState> weak = this->shared_from_this();
        m_destroyedConnection = QObject::connect(m_context, &QObject::destroyed, [weak] {
            if (auto self = weak.lock())
                self->cancel();
        });
    }

    bool isActive() const { return m_active.load(); }

    // Stops deliveries and stops the source, once.
    void cancel()
    {
        std::shared_ptr<StreamObserver<T>> observer;
        {
            QMutexLocker lock(&m_mutex);
            if (!m_active.exchange(false))
                return;
            observer = std::move(m_observer);
        }
        stopSource();
    }

    void setSourceCancel(std::function<void()> cancel)
    {
        bool runNow = false;
        {
            QMutexLocker lock(&m_mutex);
            if (m_active.load())
                m_sourceCancel = std::move(cancel);
            else
                runNow = true;
        }
        if (runNow && cancel)
            cancel();
    }

    void deliverData(const T &value)
    {
        deliver([value](StreamObserver<T> &o) {
            if (o.onData)
                o.onData(value);
        });
    }

    void deliverError(const StreamError &error)
    {
        deliver([error](StreamObserver<T> &o) {
            if (o.onError)
                o.onError(error);
        });
    }

    void deliverDone()
    {
        auto self = this->shared_from_this();
        deliver([self](StreamObserver<T> &o) {
            // Done is the last event: nothing reaches the listener after it.
            if (!self->m_active.exchange(false))
                return;
            if (o.onDone)
                o.onDone();
            self->release();
        });
    }

private:
    // The observer while the subscription is active, null after.
    std::shared_ptr<StreamObserver<T>> activeObserver()
    {
        QMutexLocker lock(&m_mutex);
        return m_active.load() ? m_observer : nullptr;
    }

    template <typename Fn>
    void deliver(Fn fn)
    {
        QMutexLocker lock(&m_mutex);
        if (!m_active.load())
            return;
        if (!m_context) {
            const std::shared_ptr<StreamObserver<T>> observer = m_observer;
            lock.unlock();
            fn(*observer);
            return;
        }
        auto self = this->shared_from_this();
        QMetaObject::invokeMethod(
            m_context,
            [self, fn] {
                if (const auto observer = self->activeObserver())
                    fn(*observer);
            },
            Qt::QueuedConnection);
    }

    void stopSource()
    {
        std::function<void()> cancel;
        {
            QMutexLocker lock(&m_mutex);
            cancel = std::move(m_sourceCancel);
            m_sourceCancel = nullptr;
        }
        if (cancel)
            cancel();
    }

    // After done: the source has ended by itself and is not stopped.
    void release()
    {
        std::shared_ptr<StreamObserver<T>> observer;
        std::function<void()> source;
        {
            QMutexLocker lock(&m_mutex);
            observer = std::move(m_observer);
            source = std::move(m_sourceCancel);
            m_sourceCancel = nullptr;
        }
    }

    QMutex m_mutex;
    std::atomic<bool> m_active{true};
    QObject *m_context;
    QMetaObject::Connection m_destroyedConnection;
    std::shared_ptr<StreamObserver<T>> m_observer;
    std::function<void()> m_sourceCancel;
};

} // namespace detail

// What a stream's source writes to: one per subscription. Safe to use from any thread.
template <typename T>
class StreamSink {
public:
    explicit StreamSink(std::shared_ptr<detail::SubscriptionState<T>> state) : m_state(std::move(state)) {}

    void add(const T &value) const { m_state->deliverData(value); }
    void addError(std::exception_ptr error, QString stackTrace = {}) const
    {
        m_state->deliverError(StreamError{std::move(error), std::move(stackTrace)});
    }
    void addError(const StreamError &error) const { m_state->deliverError(error); }
    void close() const { m_state->deliverDone(); }
    bool isCancelled() const { return !m_state->isActive(); }

private:
    std::shared_ptr<detail::SubscriptionState<T>> m_state;
};

// A listener's handle on a running subscription.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel, std::function<bool()> active)
        : m_cancel(std::move(cancel)), m_active(std::move(active))
    {
    }

    // Stops deliveries to this listener and stops the source behind it.
    void cancel() const
    {
        if (m_cancel)
            m_cancel();
    }
    bool isActive() const { return m_active && m_active(); }

private:
    std::function<void()> m_cancel;
    std::function<bool()> m_active;
};

// A cold stream: each listen() starts the source anew for that listener. The source gets a sink
// and answers the function that stops it. Values, errors and done reach the listener on the
// thread of its context object, in order; a null context receives them at once on the producing
// thread (used by operators that chain streams).
template <typename T>
class Stream {
public:
    using ValueType = T;
    using Source = std::function<std::function<void()>(const StreamSink<T> &)>;

    Stream() : Stream(empty()) {}
    explicit Stream(Source source) : m_source(std::make_shared<Source>(std::move(source))) {}

    Subscription listen(QObject *context, StreamObserver<T> observer) const
    {
        auto state = std::make_shared<detail::SubscriptionState<T>>(context, std::move(observer));
        state->attachToContext();
        std::function<void()> stop = (*m_source)(StreamSink<T>(state));
        state->setSourceCancel(std::move(stop));
        std::weak_ptr<detail::SubscriptionState<T>> weak = state;
        return Subscription(
            [state] { state->cancel(); },
            [weak] {
                auto s = weak.lock();
                return s && s->isActive();
            });
    }

    Subscription listen(QObject *context, std::function<void(const T &)> onData,
                        std::function<void(const StreamError &)> onError = {},
                        std::function<void()> onDone = {}) const
    {
        return listen(context, StreamObserver<T>{std::move(onData), std::move(onError), std::move(onDone)});
    }

    static Stream empty()
    {
        return Stream([](const StreamSink<T> &sink) {
            sink.close();
            return std::function<void()>();
        });
    }

    static Stream value(T v) { return fromValues({std::move(v)}); }

    static Stream fromValues(std::vector<T> values)
    {
        return Stream([values](const StreamSink<T> &sink) {
            for (const T &v : values)
                sink.add(v);
            sink.close();
            return std::function<void()>();
        });
    }

    static Stream error(std::exception_ptr error, QString stackTrace = {})
    {
        return Stream([error, stackTrace](const StreamSink<T> &sink) {
            sink.addError(error, stackTrace);
            sink.close();
            return std::function<void()>();
        });
    }

    template <typename F, typename U = std::invoke_result_t<F, const T &>>
    Stream<U> map(F f) const
    {
        Stream self = *this;
        return Stream<U>([self, f](const StreamSink<U> &sink) {
            auto sub = self.listen(nullptr, StreamObserver<T>{
                [sink, f](const T &v) {
                    try {
                        sink.add(f(v));
                    } catch (...) {
                        sink.addError(std::current_exception());
                    }
                },
                [sink](const StreamError &e) { sink.addError(e); },
                [sink] { sink.close(); }});
            return std::function<void()>([sub] { sub.cancel(); });
        });
    }

    template <typename P>
    Stream where(P predicate) const
    {
        Stream self = *this;
        return Stream([self, predicate](const StreamSink<T> &sink) {
            auto sub = self.listen(nullptr, StreamObserver<T>{
                [sink, predicate](const T &v) {
                    if (predicate(v))
                        sink.add(v);
                },
                [sink](const StreamError &e) { sink.addError(e); },
                [sink] { sink.close(); }});
            return std::function<void()>([sub] { sub.cancel(); });
        });
    }

    // Drops values equal to the one passed on before them.
    Stream distinct() const
    {
        Stream self = *this;
        return Stream([self](const StreamSink<T> &sink) {
            auto last = std::make_shared<std::optional<T>>();
            auto guard = std::make_shared<QMutex>();
            auto sub = self.listen(nullptr, StreamObserver<T>{
                [sink, last, guard](const T &v) {
                    {
                        QMutexLocker lock(guard.get());
                        if (*last && **last == v)
                            return;
                        *last = v;
                    }
                    sink.add(v);
                },
                [sink](const StreamError &e) { sink.addError(e); },
                [sink] { sink.close(); }});
            return std::function<void()>([sub] { sub.cancel(); });
        });
    }

private:
    std::shared_ptr<Source> m_source;
};

} // namespace foundation
