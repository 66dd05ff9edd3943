#pragma once

#include "foundation/stream.h"

#include <QRecursiveMutex>

#include <list>
#include <optional>

namespace foundation {

// A hot, multi-listener stream source: add() reaches every current listener. onListen runs when
// the first listener arrives and onCancel when the last one leaves, so a costly source can be
// started and stopped with its audience. When `replayLatest` is set the controller keeps the last
// value and hands it to each new listener first (the behaviour of ValueSubject).
template <typename T>
class StreamController {
public:
    struct Hooks {
        std::function<void()> onListen;
        std::function<void()> onCancel;
    };

    explicit StreamController(Hooks hooks = {}, bool replayLatest = false)
        : m_shared(std::make_shared<Shared>())
    {
        m_shared->hooks = std::move(hooks);
        m_shared->replay = replayLatest;
    }

    Stream<T> stream() const
    {
        std::weak_ptr<Shared> weak = m_shared;
        return Stream<T>([weak](const StreamSink<T> &sink) -> std::function<void()> {
            auto shared = weak.lock();
            if (!shared) {
                sink.close();
                return {};
            }
            return shared->attach(sink, weak);
        });
    }

    void add(const T &value) const { m_shared->add(value); }
    void addError(std::exception_ptr error, QString stackTrace = {}) const
    {
        m_shared->addError(StreamError{std::move(error), std::move(stackTrace)});
    }
    // Ends every subscription; later listeners get the latest value (if replayed) and done.
    void close() const { m_shared->close(); }

    bool hasListeners() const
    {
        QMutexLocker lock(&m_shared->mutex);
        return !m_shared->sinks.empty();
    }
    bool isClosed() const
    {
        QMutexLocker lock(&m_shared->mutex);
        return m_shared->closed;
    }
    std::optional<T> latest() const
    {
        QMutexLocker lock(&m_shared->mutex);
        return m_shared->latest;
    }

private:
    struct Shared {
        // Recursive so that a synchronous listener may add, listen or cancel while being served;
        // holding it across emission keeps every listener's order of events the same.
        mutable QRecursiveMutex mutex;
        std::list<std::pair<quint64, StreamSink<T>>> sinks;
        quint64 nextId = 0;
        std::optional<T> latest;
        bool replay = false;
        bool closed = false;
        Hooks hooks;

        std::function<void()> attach(const StreamSink<T> &sink, std::weak_ptr<Shared> weak)
        {
            bool first = false;
            quint64 id = 0;
            {
                QMutexLocker lock(&mutex);
                if (replay && latest)
                    sink.add(*latest);
                if (closed) {
                    sink.close();
                    return {};
                }
                id = nextId++;
                first = sinks.empty();
                sinks.emplace_back(id, sink);
            }
            if (first && hooks.onListen)
                hooks.onListen();
            return [weak, id] {
                if (auto shared = weak.lock())
                    shared->detach(id);
            };
        }

        void detach(quint64 id)
        {
            bool last = false;
            {
                QMutexLocker lock(&mutex);
                auto before = sinks.size();
                sinks.remove_if([id](const auto &entry) { return entry.first == id; });
                last = sinks.size() != before && sinks.empty();
            }
            if (last && hooks.onCancel)
                hooks.onCancel();
        }

        void add(const T &value)
        {
            QMutexLocker lock(&mutex);
            if (closed)
                return;
            if (replay)
                latest = value;
            auto snapshot = sinks;
            for (const auto &entry : snapshot)
                entry.second.add(value);
        }

        void addError(const StreamError &error)
        {
            QMutexLocker lock(&mutex);
            if (closed)
                return;
            auto snapshot = sinks;
            for (const auto &entry : snapshot)
                entry.second.addError(error);
        }

        void close()
        {
            QMutexLocker lock(&mutex);
            if (closed)
                return;
            closed = true;
            auto snapshot = std::move(sinks);
            sinks.clear();
            for (const auto &entry : snapshot)
                entry.second.close();
        }
    };

    std::shared_ptr<Shared> m_shared;
};

// A stream subject that holds its latest value: every new listener receives that value first.
template <typename T>
class ValueSubject {
public:
    ValueSubject() : m_controller({}, true) {}
    explicit ValueSubject(T initial) : m_controller({}, true) { m_controller.add(initial); }

    void add(const T &value) const { m_controller.add(value); }
    void addError(std::exception_ptr error, QString stackTrace = {}) const
    {
        m_controller.addError(std::move(error), std::move(stackTrace));
    }
    void close() const { m_controller.close(); }

    bool hasValue() const { return m_controller.latest().has_value(); }
    // The latest value; the subject must hold one.
    T value() const { return *m_controller.latest(); }
    std::optional<T> valueOrNull() const { return m_controller.latest(); }

    Stream<T> stream() const { return m_controller.stream(); }
    bool hasListeners() const { return m_controller.hasListeners(); }

private:
    StreamController<T> m_controller;
};

} // namespace foundation
