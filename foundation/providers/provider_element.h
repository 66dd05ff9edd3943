#pragma once

#include "foundation/providers/provider_base.h"
#include "foundation/providers/provider_scheduler.h"
#include "foundation/providers/ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace foundation {

class ProviderContainer;

namespace detail {

class ProviderElementBase;

// A listener attached to an element; `element` is cleared once it is closed or the element is gone.
struct ListenerBase {
    virtual ~ListenerBase() = default;
    ProviderElementBase *element = nullptr;
    // Made through ProviderContainer::listen (kept across a restart), not by a provider's Ref.
    bool external = true;
};

struct KeepAliveToken {
    ProviderElementBase *element = nullptr;
};

// The live state of one provider in one container: its value, what it watches, who watches it,
// and its lifetime. See ProviderScheduler for when it rebuilds.
class ProviderElementBase {
public:
    ProviderElementBase(ProviderContainer &container, std::shared_ptr<const ProviderBase> provider);
    virtual ~ProviderElementBase();
    ProviderElementBase(const ProviderElementBase &) = delete;
    ProviderElementBase &operator=(const ProviderElementBase &) = delete;

    const ProviderBase &provider() const { return *m_provider; }
    const std::shared_ptr<const ProviderBase> &providerHandle() const { return m_provider; }
    ProviderContainer &container() const { return m_container; }
    ProviderScheduler &scheduler() const;
    Ref &ref() { return m_ref; }

    bool isBuilding() const { return m_building; }
    // Built from an override's recipe, which the provider's declarations do not describe.
    bool isReplacement() const { return m_replacement; }
    void setReplacement() { m_replacement = true; }
    bool isDisposed() const { return m_disposed; }
    bool hasListeners() const { return !m_listeners.empty(); }
    // Something needs this provider: a dependant, a listener, a keep-alive link or its own flag.
    bool isWatched() const;
    ProviderElementBase *firstDependent() const;

    // First build; the container calls it once after creating the element.
    void mount();
    // Brings the value up to date: rebuilds when a dependency changed, once, after the dependencies.
    void ensureFresh();
    void invalidate();
    // Final: runs the dispose callbacks and detaches from everything. Dependants go first.
    void dispose();

    void addDependency(ProviderElementBase &source, std::function<bool()> selectionChanged);
    void removeListener(ListenerBase *listener);
    void addInnerSubscription(ProviderSubscription subscription);
    void addDisposeCallback(std::function<void()> callback);
    KeepAliveLink addKeepAliveLink();
    void releaseKeepAlive(KeepAliveToken *token);

    // Tells the listeners the current value (or failure).
    virtual void notifyListeners() = 0;
    // Moves the external listeners out; the function attaches them to a replacement element.
    virtual std::function<void(ProviderElementBase &)> takeExternalListeners() = 0;
    // The failure the current value stands for: a failed build or an async value in error.
    virtual const StreamError *currentFailure() const = 0;

protected:
    // Runs the recipe and records the result (never throws).
    virtual void build() = 0;
    // The value changed: mark dependants, queue the listeners, tell the observers.
    void didChange();
    void reportFailure(const StreamError &failure);
    bool isMounted() const { return m_mounted; }

    std::vector<std::shared_ptr<ListenerBase>> m_listeners;

private:
    enum class Status { Fresh, Check, Dirty };
    struct Edge {
        ProviderElementBase *source;
        ProviderElementBase *dependent;
        std::function<bool()> selectionChanged; // null: any change counts
    };

    void runBuild();
    void markDirty();
    void markCheck();
    void releaseBuildResources();
    void queueDisposalIfUnwatched();
    template <typename F>
    void forEachObserver(F f);

    ProviderContainer &m_container;
    std::shared_ptr<const ProviderBase> m_provider;
    Ref m_ref;
    Status m_status = Status::Dirty;
    bool m_building = false;
    bool m_replacement = false;
    bool m_mounted = false;
    bool m_disposed = false;
    std::vector<std::unique_ptr<Edge>> m_dependencies;
    std::vector<Edge *> m_dependents;
    std::vector<ProviderSubscription> m_innerSubscriptions;
    std::vector<std::function<void()>> m_disposeCallbacks;
    std::vector<std::shared_ptr<KeepAliveToken>> m_keepAliveTokens;
};

} // namespace detail
} // namespace foundation
