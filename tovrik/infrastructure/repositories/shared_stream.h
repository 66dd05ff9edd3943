#pragma once

#include "foundation/stream.h"

#include <QRecursiveMutex>

#include <functional>
#include <list>
#include <memory>
#include <optional>

namespace tovrik {

// One run of a cold stream shared by every listener: the first listener opens the source, later
// ones join it and first receive its latest value, and the last one to leave stops it (and
// forgets the value, so a later listener opens the source anew). Errors reach the listeners of
// the moment; done ends them all and the run. Safe to use from any thread.
template <typename T>
class SharedStream {
public:
    explicit SharedStream(std::function<foundation::Stream<T>()> open) : m_state(std::make_shared<State>())
    {
        m_state->open = std::move(open);
    }

    foundation::Stream<T> stream() const
    {
        // A stream keeps the shared run reachable; a subscription does not (that would be a cycle
        // through the listeners the run holds): when the owner and every stream are gone, the run
        // stops.
        std::shared_ptr<State> state = m_state;
        return foundation::Stream<T>([state](const foundation::StreamSink<T> &sink) -> std::function<void()> {
            const quint64 id = state->attach(sink);
            std::weak_ptr<State> weak = state;
            return [weak, id] {
                if (auto alive = weak.lock())
                    alive->detach(id);
            };
        });
    }

    // Whether the source is open (something listens).
    bool isOpen() const
    {
        QMutexLocker lock(&m_state->mutex);
        return m_state->open_;
    }

private:
    struct State : std::enable_shared_from_this<State> {
        ~State() { upstream.cancel(); }

        std::function<foundation::Stream<T>()> open;
        // Recursive: a source may deliver while it is being opened, on the opening thread.
        mutable QRecursiveMutex mutex;
        std::list<std::pair<quint64, foundation::StreamSink<T>>> sinks;
        quint64 nextId = 0;
        quint64 run = 0; // counts openings, so events of a stopped run are dropped
        bool open_ = false;
        std::optional<T> latest;
        foundation::Subscription upstream;

        quint64 attach(const foundation::StreamSink<T> &sink)
        {
            QMutexLocker lock(&mutex);
            const quint64 id = nextId++;
            sinks.emplace_back(id, sink);
            if (latest)
                sink.add(*latest);
            if (!open_) {
                open_ = true;
                const quint64 current = ++run;
                std::weak_ptr<State> weak = this->shared_from_this();
                const auto whileCurrent = [weak, current](auto &&action) {
                    if (auto self = weak.lock()) {
                        QMutexLocker inner(&self->mutex);
                        if (self->run == current && self->open_)
                            action(*self);
                    }
                };
                upstream = open().listen(nullptr, foundation::StreamObserver<T>{
                    [whileCurrent](const T &value) {
                        whileCurrent([&value](State &self) {
                            self.latest = value;
                            for (const auto &entry : self.sinks)
                                entry.second.add(value);
                        });
                    },
                    [whileCurrent](const foundation::StreamError &error) {
                        whileCurrent([&error](State &self) {
                            for (const auto &entry : self.sinks)
                                entry.second.addError(error);
                        });
                    },
                    [whileCurrent] {
                        whileCurrent([](State &self) {
                            auto ended = std::exchange(self.sinks, {});
                            self.close();
                            for (const auto &entry : ended)
                                entry.second.close();
                        });
                    }});
            }
            return id;
        }

        void detach(quint64 id)
        {
            foundation::Subscription stopped;
            {
                QMutexLocker lock(&mutex);
                sinks.remove_if([id](const auto &entry) { return entry.first == id; });
                if (!sinks.empty() || !open_)
                    return;
                stopped = close();
            }
            stopped.cancel();
        }

        // Ends the run; answers the subscription to cancel (outside the lock).
        foundation::Subscription close()
        {
            open_ = false;
            latest.reset();
            return std::exchange(upstream, foundation::Subscription());
        }
    };

    std::shared_ptr<State> m_state;
};

} // namespace tovrik
