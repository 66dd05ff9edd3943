/*
 * Decides which container in a chain of nested scopes holds a provider's element, builds that
 * element on first use and tears elements down in dependency order. A lookup climbs from the scope
 * that was asked towards the root until one claims the provider, and the element is then made from
 * that scope's override or from the provider's own recipe. Parent and children share one scheduler
 * and point at each other without ownership. Teardown visits nested scopes first and removes an
 * element only after its dependants.
 */
#include "foundation/providers/provider_container.h"

#include "foundation/checks.h"

#include <QObject>

#include <algorithm>

namespace foundation {

namespace {
// Of two overrides with the same key, the later one wins. The raw meta pointers stay valid because
// the keys stored in byKey share ownership of the metas.
void addOverrides(std::vector<ProviderOverride> &overrides,
                  std::unordered_map<ProviderKey, ProviderOverride, ProviderKeyHash> &byKey,
                  std::unordered_set<const ProviderMeta *> &metas)
{
    for (auto &override : overrides) {
        metas.insert(override.key().meta.get());
        byKey.insert_or_assign(override.key(), std::move(override));
    }
}
} // namespace

ProviderContainer::ProviderContainer(std::vector<ProviderOverride> overrides, Observers observers)
    : m_lifetime(std::make_unique<QObject>()), m_scheduler(std::make_shared<detail::ProviderScheduler>()),
      m_observers(std::move(observers))
{
    detail::assertMainThread();
    addOverrides(overrides, m_overrides, m_overriddenMetas);
}

ProviderContainer::ProviderContainer(ProviderContainer &parent, std::vector<ProviderOverride> overrides,
                                     Observers observers)
    : m_lifetime(std::make_unique<QObject>()), m_parent(&parent), m_scheduler(parent.m_scheduler), m_observers(parent.m_observers)
{
    detail::assertMainThread();
    m_observers.insert(m_observers.end(), observers.begin(), observers.end());
    addOverrides(overrides, m_overrides, m_overriddenMetas);
    parent.m_children.push_back(this);
}

ProviderContainer::~ProviderContainer()
{
    ORDOVA_ASSERT(m_children.empty(), "~ProviderContainer: nested scopes must be destroyed before their parent");
    // Goes first, so that no continuation bound to this container can run once its providers are
    // being disposed.
    m_lifetime.reset();
    detail::ProviderBatch batch(*m_scheduler);
    disposeTree();
    // If the assert lets execution go on, remaining children must not reach back into this
    // container from their own destructors.
    for (ProviderContainer *child : m_children)
        child->m_parent = nullptr;
    if (m_parent)
        std::erase(m_parent->m_children, this);
}

bool ProviderContainer::isScopedHere(const ProviderMeta &meta) const
{
    if (m_overriddenMetas.contains(&meta))
        return true;
    return std::any_of(meta.dependencies.begin(), meta.dependencies.end(),
                       [this](const auto &dependency) { return isScopedHere(dependency.meta()); });
}

const ProviderContainer *ProviderContainer::ownerOf(const ProviderBase &provider) const
{
    // The root takes whatever no scope below it claims. An element that already exists settles the
    // question before the declared dependencies are walked.
    const ProviderContainer *container = this;
    while (container->m_parent && !container->m_elements.contains(provider.key())
           && !container->isScopedHere(*provider.meta()))
        container = container->m_parent;
    return container;
}

detail::ProviderElementBase *ProviderContainer::find(const ProviderBase &provider) const
{
    const ProviderContainer *owner = ownerOf(provider);
    auto it = owner->m_elements.find(provider.key());
    return it == owner->m_elements.end() ? nullptr : it->second.get();
}

const ProviderOverride *ProviderContainer::overrideOf(const ProviderBase &provider) const
{
    auto it = m_overrides.find(provider.key());
    // An override for this exact argument takes precedence; the key without an argument stands for
    // the whole family.
    if (it == m_overrides.end() && provider.key().argument)
        it = m_overrides.find(ProviderKey{provider.meta(), nullptr});
    return it == m_overrides.end() ? nullptr : &it->second;
}

bool ProviderContainer::overrides(const ProviderBase &provider) const { return overrideOf(provider) != nullptr; }

std::shared_ptr<const ProviderBase> ProviderContainer::effectiveProvider(const ProviderBase &provider) const
{
    const ProviderOverride *replacement = overrideOf(provider);
    return replacement ? replacement->replacementFor(provider) : provider.clone();
}

detail::ProviderElementBase &ProviderContainer::elementFor(const ProviderBase &provider)
{
    auto *owner = const_cast<ProviderContainer *>(ownerOf(provider));
    if (auto it = owner->m_elements.find(provider.key()); it != owner->m_elements.end())
        return *it->second;
    auto element = owner->effectiveProvider(provider)->createElement(*owner);
    detail::ProviderElementBase &created = *element;
    // Must be set before mount(), whose build already checks watches against the declarations
    // unless the element is a replacement.
    if (owner->overrides(provider))
        created.setReplacement();
    // Stored before it is built, so that a build leading back to the same provider finds this
    // element with isBuilding() set and Ref::watch reports the cycle instead of creating a second
    // element.
    owner->m_elements.emplace(provider.key(), std::move(element));
    created.mount();
    return created;
}

void ProviderContainer::invalidate(const ProviderBase &provider)
{
    detail::ProviderBatch batch(*m_scheduler);
    // A provider with no element needs nothing, since its next use builds it anyway.
    if (detail::ProviderElementBase *element = find(provider))
        element->invalidate();
}

bool ProviderContainer::exists(const ProviderBase &provider) const { return find(provider) != nullptr; }

// The element must be stored here under its provider's key, so a replacement has to keep the key
// of the provider it replaces. Ownership moves to the scheduler instead of ending here.
void ProviderContainer::disposeElement(detail::ProviderElementBase &element)
{
    element.dispose();
    auto node = m_elements.extract(element.provider().key());
    m_scheduler->retire(std::move(node.mapped()));
}

void ProviderContainer::disposeWithDependents(detail::ProviderElementBase &element)
{
    // Disposing a dependant removes its edge from this element, which is what ends the loop. If C
    // watches B and B watches A, disposing A runs C, B, A. A dependant may live in a nested scope,
    // hence the call through its own container.
    while (detail::ProviderElementBase *dependent = element.firstDependent())
        dependent->container().disposeWithDependents(*dependent);
    disposeElement(element);
}

void ProviderContainer::disposeTree()
{
    for (ProviderContainer *child : m_children)
        child->disposeTree();
    // Looks up begin() anew each time, because one call can erase several elements and invalidate
    // iterators.
    while (!m_elements.empty())
        disposeWithDependents(*m_elements.begin()->second);
}

void ProviderContainer::collectListenerTransfers(std::vector<ListenerTransfer> &transfers)
{
    for (ProviderContainer *child : m_children)
        child->collectListenerTransfers(transfers);
    for (const auto &[key, element] : m_elements) {
        if (auto attach = element->takeExternalListeners())
            transfers.push_back({this, element->providerHandle(), std::move(attach)});
    }
}

void ProviderContainer::renewLifetime()
{
    // Pointers obtained earlier from lifetime() dangle after this, so callers must ask for it
    // again.
    m_lifetime = std::make_unique<QObject>();
    for (ProviderContainer *child : m_children)
        child->renewLifetime();
}

void ProviderContainer::restart()
{
    renewLifetime();
    detail::ProviderBatch batch(*m_scheduler);
    std::vector<ListenerTransfer> transfers;
    // Has to come before disposeTree(), which detaches the listeners still held by the elements.
    // Scopes are collected children first: with children C1 and C2 of P the order is C1, C2, P,
    // and reversed P, C2, C1.
    collectListenerTransfers(transfers);
    disposeTree();
    // Parents first, so that a nested scope's provider finds its parent's dependencies rebuilt.
    std::reverse(transfers.begin(), transfers.end());
    for (auto &transfer : transfers)
        transfer.attach(transfer.container->elementFor(*transfer.provider));
}

} // namespace foundation
