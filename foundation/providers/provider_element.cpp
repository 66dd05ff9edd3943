/*
 * Keeps one provider's state current with a push of marks and a pull of values. A change marks
 * direct dependants Dirty and those further away Check, without building anything; ensureFresh()
 * later settles the marks by refreshing sources first and rebuilding only where one really
 * changed. Each build gathers its own edges, inner subscriptions, dispose callbacks and keep-alive
 * links, which are dropped before the next build or on disposal. Whenever a watcher may have gone,
 * the element asks the scheduler for a later disposal check rather than disposing itself.
 */
#include "foundation/providers/provider_element.h"

#include "foundation/checks.h"
#include "foundation/providers/provider_container.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace foundation::detail {

namespace {

#ifdef ORDOVA_CHECKS
// Whether `meta` names `wanted` as a dependency, directly or through the dependencies it names:
// exactly when a nested scope overriding `wanted` builds `meta`'s provider itself.
bool declares(const ProviderMeta &meta, const ProviderMeta &wanted, std::unordered_set<const ProviderMeta *> &seen)
{
    // A meta met before needs no second walk, which also ends the recursion when declarations form
    // a cycle.
    if (!seen.insert(&meta).second)
        return false;
    return std::any_of(meta.dependencies.begin(), meta.dependencies.end(), [&](const ProviderDependency &dependency) {
        const ProviderMeta &named = dependency.meta();
        return &named == &wanted || declares(named, wanted, seen);
    });
}

// A watch of an undeclared provider goes unnoticed until a nested scope overrides what it
// watches and the watcher, built outside that scope, keeps the parent's value.
void checkDeclared(const ProviderBase &watcher, const ProviderBase &watched)
{
    std::unordered_set<const ProviderMeta *> seen;
    if (declares(*watcher.meta(), *watched.meta(), seen))
        return;
    const std::string message = watcher.name().toStdString() + " watches " + watched.name().toStdString()
                                + " without declaring it among its dependencies";
    checks::fail(__FILE__, __LINE__, "declares(watcher, watched)", message.c_str());
}
#endif

} // namespace

ProviderElementBase::ProviderElementBase(ProviderContainer &container, std::shared_ptr<const ProviderBase> provider)
    : m_container(container), m_provider(std::move(provider)), m_ref(*this)
{
}

ProviderElementBase::~ProviderElementBase() = default;

ProviderScheduler &ProviderElementBase::scheduler() const { return m_container.scheduler(); }

bool ProviderElementBase::isWatched() const
{
    return !m_dependents.empty() || !m_listeners.empty() || !m_keepAliveTokens.empty() || m_provider->isKeptAlive();
}

ProviderElementBase *ProviderElementBase::firstDependent() const
{
    return m_dependents.empty() ? nullptr : m_dependents.front()->dependent;
}

template <typename F>
void ProviderElementBase::forEachObserver(F f)
{
    for (const auto &observer : m_container.observers())
        f(*observer);
}

void ProviderElementBase::mount()
{
    runBuild();
    // Set only after the first build, so that build() can tell it from a rebuild through
    // isMounted().
    m_mounted = true;
    forEachObserver([this](ProviderObserver &o) { o.didAddProvider(*m_provider, m_container); });
    if (const StreamError *failure = currentFailure())
        reportFailure(*failure);
    // Only queued, because the caller that caused the build usually attaches its listener or edge
    // right after this returns.
    queueDisposalIfUnwatched();
}

void ProviderElementBase::runBuild()
{
    // Fresh before building: a dependency that changes during the build marks it dirty again.
    m_status = Status::Fresh;
    // While this is set, ensureFresh() returns at once and Ref::watch treats a watch of this
    // element as a circular dependency. build() must not throw, or the flag would stay set.
    m_building = true;
    build();
    m_building = false;
}

void ProviderElementBase::ensureFresh()
{
    if (m_status == Status::Fresh || m_building || m_disposed)
        return;
    if (m_status == Status::Check) {
        // Only a dependency that really changed makes this dirty; bring them up to date in order.
        std::vector<ProviderElementBase *> sources;
        // The loop below runs builds, so it walks a copy instead of m_dependencies itself.
        for (const auto &edge : m_dependencies)
            sources.push_back(edge->source);
        for (ProviderElementBase *source : sources) {
            source->ensureFresh();
            // A source whose value changed has marked this element Dirty through didChange(). The
            // remaining sources are left alone, since the rebuild may no longer watch them.
            if (m_status != Status::Check)
                break;
        }
        // No source changed in a way that matters here, so the old value stands. If B tells
        // whether A is even and A goes from 2 to 4, B rebuilds to an equal value and a watcher of
        // B ends here without a build.
        if (m_status == Status::Check) {
            m_status = Status::Fresh;
            return;
        }
    }
    // Drops what the previous build gathered, so that the new one starts with no edges,
    // subscriptions or callbacks left from it.
    releaseBuildResources();
    runBuild();
    queueDisposalIfUnwatched();
}

void ProviderElementBase::invalidate() { markDirty(); }

void ProviderElementBase::markDirty()
{
    if (m_disposed || m_status == Status::Dirty)
        return;
    const bool wasFresh = m_status == Status::Fresh;
    m_status = Status::Dirty;
    // Nobody may read a provider that is only listened to, so the scheduler has to bring it up to
    // date.
    if (hasListeners())
        scheduler().queuePull(this);
    // Dependants were already marked when this element went from Fresh to Check. They get Check
    // and not Dirty because the rebuilt value may equal the old one.
    if (wasFresh) {
        for (Edge *edge : m_dependents)
            edge->dependent->markCheck();
    }
}

void ProviderElementBase::markCheck()
{
    // Stopping at anything not Fresh means that in a diamond the shared dependant passes the mark
    // on only once.
    if (m_disposed || m_status != Status::Fresh)
        return;
    m_status = Status::Check;
    if (hasListeners())
        scheduler().queuePull(this);
    for (Edge *edge : m_dependents)
        edge->dependent->markCheck();
}

void ProviderElementBase::didChange()
{
    const std::vector<Edge *> dependents = m_dependents;
    for (Edge *edge : dependents) {
        // A dependant whose selected part is unchanged keeps its Check mark, and its ensureFresh()
        // can then return it to Fresh without a build.
        if (!edge->selectionChanged || edge->selectionChanged())
            edge->dependent->markDirty();
    }
    if (hasListeners())
        scheduler().queueNotify(this);
    forEachObserver([this](ProviderObserver &o) { o.didUpdateProvider(*m_provider, m_container); });
    if (const StreamError *failure = currentFailure())
        reportFailure(*failure);
}

void ProviderElementBase::reportFailure(const StreamError &failure)
{
    forEachObserver([&](ProviderObserver &o) { o.providerDidFail(*m_provider, failure, m_container); });
}

void ProviderElementBase::addDependency(ProviderElementBase &source, std::function<bool()> selectionChanged)
{
#ifdef ORDOVA_CHECKS
    if (!m_replacement)
        checkDeclared(*m_provider, source.provider());
#endif
    // The dependant owns the edge and the source keeps a bare pointer to it, so the pointer must
    // be erased from the source before the edge is freed.
    auto edge = std::make_unique<Edge>(Edge{&source, this, std::move(selectionChanged)});
    source.m_dependents.push_back(edge.get());
    m_dependencies.push_back(std::move(edge));
}

void ProviderElementBase::removeListener(ListenerBase *listener)
{
    // The caller must hold its own reference to the record, because this may drop the element's
    // and the record is still written to below.
    std::erase_if(m_listeners, [listener](const auto &held) { return held.get() == listener; });
    listener->element = nullptr;
    queueDisposalIfUnwatched();
}

void ProviderElementBase::addInnerSubscription(ProviderSubscription subscription)
{
    m_innerSubscriptions.push_back(std::move(subscription));
}

void ProviderElementBase::addDisposeCallback(std::function<void()> callback)
{
    m_disposeCallbacks.push_back(std::move(callback));
}

KeepAliveLink ProviderElementBase::addKeepAliveLink()
{
    // The token belongs to the current build: a rebuild or disposal clears its element pointer,
    // and a link from an earlier build no longer keeps the provider alive.
    auto token = std::make_shared<KeepAliveToken>(KeepAliveToken{this});
    m_keepAliveTokens.push_back(token);
    return KeepAliveLink(token);
}

void ProviderElementBase::releaseKeepAlive(KeepAliveToken *token)
{
    std::erase_if(m_keepAliveTokens, [token](const auto &held) { return held.get() == token; });
    token->element = nullptr;
    queueDisposalIfUnwatched();
}

void ProviderElementBase::queueDisposalIfUnwatched()
{
    if (!m_disposed && !isWatched())
        scheduler().queueDisposalCheck(this);
}

void ProviderElementBase::releaseBuildResources()
{
    // The list is emptied before the callbacks run, so one that registers another callback does
    // not alter the vector being walked. A callback that throws is reported and the rest still
    // run.
    auto callbacks = std::exchange(m_disposeCallbacks, {});
    for (auto &callback : callbacks) {
        try {
            callback();
        } catch (...) {
            reportFailure(StreamError{unwrapException(std::current_exception()), {}});
        }
    }
    // Closing these may leave other providers unwatched; they are released later, if still so.
    auto subscriptions = std::exchange(m_innerSubscriptions, {});
    subscriptions.clear();
    for (const auto &token : std::exchange(m_keepAliveTokens, {}))
        token->element = nullptr;
    for (const auto &edge : std::exchange(m_dependencies, {})) {
        ProviderElementBase *source = edge->source;
        std::erase(source->m_dependents, edge.get());
        // Only a queued check, so a source that the coming rebuild watches again is kept.
        source->queueDisposalIfUnwatched();
    }
}

void ProviderElementBase::dispose()
{
    ORDOVA_ASSERT(m_dependents.empty() && !m_building, "a provider element disposed while watched or building");
    // Set before anything is released, so that nothing triggered by the release can mark this
    // element or queue it for disposal again.
    m_disposed = true;
    releaseBuildResources();
    // Subscriptions can outlive the element, so their records must stop pointing to it.
    for (const auto &listener : std::exchange(m_listeners, {}))
        listener->element = nullptr;
    // Comes after the release steps, so the scheduler keeps no pointer to this element once it is
    // disposed.
    scheduler().forget(this);
    forEachObserver([this](ProviderObserver &o) { o.didDisposeProvider(*m_provider, m_container); });
}

} // namespace foundation::detail
