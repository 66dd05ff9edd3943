#pragma once

#include <QObject>

#include <memory>
#include <vector>

namespace foundation::detail {

class ProviderElementBase;

// Providers belong to the Qt main thread; debug builds check it at every entry point.
void assertMainThread();

// The change machinery shared by a root container and its nested scopes.
//
// Every entry point (read, listen, setState, invalidate, a stream or future delivery, restart)
// runs as a batch. Inside it, a changed value marks its dependants dirty (and theirs "to check")
// without rebuilding them. When the outermost batch ends, the flush rebuilds, in dependency order,
// the dirty providers that someone listens to (anything else rebuilds when next read), then calls
// the listeners of every provider whose value changed, synchronously, before the entry point
// returns. Changes made by listeners join the same flush. Releasing unwatched providers is
// deferred to the next pass of the event loop, so a provider that is unwatched and watched again
// in one go (a view replacing its subscription) survives.
class ProviderScheduler : public std::enable_shared_from_this<ProviderScheduler> {
public:
    ProviderScheduler() = default;
    ~ProviderScheduler();
    ProviderScheduler(const ProviderScheduler &) = delete;
    ProviderScheduler &operator=(const ProviderScheduler &) = delete;

    // Where stream and future results are delivered (queued to the main thread).
    QObject *context() { return &m_context; }

    void beginBatch();
    void endBatch();

    void queuePull(ProviderElementBase *element);
    void queueNotify(ProviderElementBase *element);
    void queueDisposalCheck(ProviderElementBase *element);
    // Drops every reference to an element being disposed.
    void forget(ProviderElementBase *element);
    // Keeps a disposed element until the outermost batch ends: it may still be on the call stack
    // (a listener that restarted the container, a dispose callback).
    void retire(std::unique_ptr<ProviderElementBase> element);

private:
    void flush();
    void runDisposalChecks();

    QObject m_context;
    int m_depth = 0;
    bool m_flushing = false;
    bool m_disposalPosted = false;
    std::vector<ProviderElementBase *> m_pull;
    std::vector<ProviderElementBase *> m_notify;
    std::vector<ProviderElementBase *> m_dispatching;
    std::vector<ProviderElementBase *> m_disposal;
    std::vector<std::unique_ptr<ProviderElementBase>> m_retired;
};

class ProviderBatch {
public:
    explicit ProviderBatch(ProviderScheduler &scheduler) : m_scheduler(scheduler) { m_scheduler.beginBatch(); }
    ~ProviderBatch() { m_scheduler.endBatch(); }
    ProviderBatch(const ProviderBatch &) = delete;
    ProviderBatch &operator=(const ProviderBatch &) = delete;

private:
    ProviderScheduler &m_scheduler;
};

} // namespace foundation::detail
