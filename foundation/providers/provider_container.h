#pragma once

#include "foundation/providers/provider_observer.h"
#include "foundation/providers/provider_override.h"
#include "foundation/providers/value_element.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QObject;

namespace foundation {

// Holds the live values of providers: each is built on first use, kept while something watches
// it (a dependant provider, a listener, a keep-alive link or its keep-alive flag) and released on
// the next event-loop pass after the last watcher has gone. A value is compared with == to its
// previous one; equal values notify nobody. Main thread only.
//
// A container made with a parent is a nested scope: it builds the providers overridden in it, and
// the providers that declare (directly or through their declared dependencies) a dependency on
// one of those, itself; everything else comes from the parent. Overriding one member of a family
// puts the whole family in the scope (the other members keep their own recipe).
class ProviderContainer {
public:
    using Observers = std::vector<std::shared_ptr<ProviderObserver>>;

    explicit ProviderContainer(std::vector<ProviderOverride> overrides = {}, Observers observers = {});
    // A nested scope; it also reports to the parent's observers. It must go before its parent.
    ProviderContainer(ProviderContainer &parent, std::vector<ProviderOverride> overrides = {},
                      Observers observers = {});
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer &) = delete;
    ProviderContainer &operator=(const ProviderContainer &) = delete;

    // The current value (built if needed); rethrows the provider's failure. An unwatched provider
    // read here is released on the next event-loop pass.
    template <typename V>
    V read(const ProviderOf<V> &provider);

    // The notifier behind a notifier provider (to call its methods and set its state).
    template <typename N, typename T>
    N &notifier(const NotifierProvider<N, T> &provider);

    // Calls `onChange` with each new value until the subscription is closed or destroyed.
    template <typename V>
    ProviderSubscription listen(const ProviderOf<V> &provider, ListenerCallback<V> onChange,
                                ListenOptions options = {});
    template <typename V, typename U>
    ProviderSubscription listen(const Selection<V, U> &selection, ListenerCallback<U> onChange,
                                ListenOptions options = {});

    // Rebuilds the provider (when next read, or in this flush when something listens to it).
    void invalidate(const ProviderBase &provider);
    // Whether the provider is alive here or in the parent it resolves to.
    bool exists(const ProviderBase &provider) const;

    // Disposes every provider of this container and its nested scopes, then builds the listened
    // ones again from the overrides the containers were made with and tells their listeners the
    // new values (also when equal to the old ones). The rest is built again when next used.
    void restart();

    // The receiver of continuations that use this container and belong to no widget
    // (foundation::onSettled(future, container.lifetime(), …)): they die unrun with the container
    // and with each restart, so none reaches a container that has gone or providers rebuilt since.
    QObject *lifetime() const { return m_lifetime.get(); }

    ProviderContainer *parent() const { return m_parent; }
    const Observers &observers() const { return m_observers; }

    // The element of a provider in the container it resolves to, built if needed (for Ref and
    // the provider types).
    detail::ProviderElementBase &elementFor(const ProviderBase &provider);
    template <typename V>
    detail::ValueElement<V> &valueElementFor(const ProviderOf<V> &provider)
    {
        return static_cast<detail::ValueElement<V> &>(elementFor(provider));
    }
    template <typename V>
    ProviderSubscription listenFrom(const ProviderOf<V> &provider, ListenerCallback<V> onChange,
                                    ListenOptions options, bool external);
    detail::ProviderScheduler &scheduler() const { return *m_scheduler; }
    // Disposes an unwatched element (the scheduler's release pass).
    void disposeElement(detail::ProviderElementBase &element);

private:
    struct ListenerTransfer {
        ProviderContainer *container;
        std::shared_ptr<const ProviderBase> provider;
        std::function<void(detail::ProviderElementBase &)> attach;
    };

    const ProviderContainer *ownerOf(const ProviderBase &provider) const;
    bool isScopedHere(const ProviderMeta &meta) const;
    const ProviderOverride *overrideOf(const ProviderBase &provider) const;
    bool overrides(const ProviderBase &provider) const;
    std::shared_ptr<const ProviderBase> effectiveProvider(const ProviderBase &provider) const;
    detail::ProviderElementBase *find(const ProviderBase &provider) const;
    void collectListenerTransfers(std::vector<ListenerTransfer> &transfers);
    void disposeTree();
    // Drops the continuations waiting for this container and its nested scopes.
    void renewLifetime();
    void disposeWithDependents(detail::ProviderElementBase &element);

    std::unique_ptr<QObject> m_lifetime;
    ProviderContainer *m_parent = nullptr;
    std::vector<ProviderContainer *> m_children;
    std::shared_ptr<detail::ProviderScheduler> m_scheduler;
    Observers m_observers;
    std::unordered_map<ProviderKey, ProviderOverride, ProviderKeyHash> m_overrides;
    std::unordered_set<const ProviderMeta *> m_overriddenMetas;
    std::unordered_map<ProviderKey, std::unique_ptr<detail::ProviderElementBase>, ProviderKeyHash> m_elements;
};

template <typename V>
V ProviderContainer::read(const ProviderOf<V> &provider)
{
    detail::ProviderBatch batch(*m_scheduler);
    auto &element = valueElementFor(provider);
    element.ensureFresh();
    return element.value();
}

template <typename V>
ProviderSubscription ProviderContainer::listenFrom(const ProviderOf<V> &provider, ListenerCallback<V> onChange,
                                                   ListenOptions options, bool external)
{
    detail::ProviderBatch batch(*m_scheduler);
    auto &element = valueElementFor(provider);
    element.ensureFresh();
    auto record = element.addListener(std::move(onChange), std::move(options.onError), external);
    if (options.fireImmediately)
        element.notify(*record);
    return ProviderSubscription(record);
}

template <typename V>
ProviderSubscription ProviderContainer::listen(const ProviderOf<V> &provider, ListenerCallback<V> onChange,
                                               ListenOptions options)
{
    return listenFrom(provider, std::move(onChange), std::move(options), true);
}

template <typename V, typename U>
ProviderSubscription ProviderContainer::listen(const Selection<V, U> &selection, ListenerCallback<U> onChange,
                                               ListenOptions options)
{
    // The listener keeps the last selected part and passes a value on only when that part changed.
    auto last = std::make_shared<std::optional<U>>();
    auto selector = selection.selector;
    auto changed = [selector, last](const V &value) {
        U now = selector(value);
        if (*last && detail::sameValue(**last, now))
            return false;
        *last = std::move(now);
        return true;
    };
    detail::ProviderBatch batch(*m_scheduler);
    auto &element = valueElementFor(*selection.provider);
    element.ensureFresh();
    if (!element.hasError() && element.storedValue()) {
        try {
            changed(*element.storedValue());
        } catch (...) {
            // The listener will see the failure when the value next changes.
        }
    }
    const bool fire = options.fireImmediately;
    auto onError = options.onError;
    ProviderSubscription subscription = listenFrom<V>(
        *selection.provider, [changed, last, onChange](const V &value) { if (changed(value)) onChange(**last); },
        ListenOptions{false, onError}, true);
    if (fire) {
        if (element.hasError()) {
            if (onError)
                onError(*element.currentFailure());
        } else if (*last) {
            onChange(**last);
        }
    }
    return subscription;
}

// Ref's templates need the container.

template <typename V>
V Ref::watch(const ProviderOf<V> &provider)
{
    if (!m_element.isBuilding())
        throw std::logic_error("Ref::watch is only for a provider's build; use read");
    auto &source = container().valueElementFor(provider);
    if (source.isBuilding())
        throw std::logic_error("circular dependency on provider " + provider.name().toStdString());
    source.ensureFresh();
    m_element.addDependency(source, {});
    return source.value();
}

template <typename V, typename U>
U Ref::watch(const Selection<V, U> &selection)
{
    if (!m_element.isBuilding())
        throw std::logic_error("Ref::watch is only for a provider's build; use read");
    auto &source = container().valueElementFor(*selection.provider);
    if (source.isBuilding())
        throw std::logic_error("circular dependency on provider " + selection.provider->name().toStdString());
    source.ensureFresh();
    auto last = std::make_shared<std::optional<U>>();
    auto selector = selection.selector;
    // Edge check, run when the source changes: did the selected part change?
    m_element.addDependency(source, [&source, selector, last]() {
        if (source.hasError() || !source.storedValue())
            return true;
        try {
            U now = selector(*source.storedValue());
            if (*last && detail::sameValue(**last, now))
                return false;
            *last = std::move(now);
        } catch (...) {
        }
        return true;
    });
    *last = selector(source.value());
    return **last;
}

template <typename V>
V Ref::read(const ProviderOf<V> &provider)
{
    return container().read(provider);
}

template <typename V>
void Ref::listen(const ProviderOf<V> &provider, ListenerCallback<V> onChange, ListenOptions options)
{
    m_element.addInnerSubscription(container().listenFrom(provider, std::move(onChange), std::move(options), false));
}

} // namespace foundation
