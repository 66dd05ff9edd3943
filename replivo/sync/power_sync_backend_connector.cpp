/*
 * Hands out backend credentials from a cache and merges overlapping fetches into one shared
 * future. m_generation ties a fetch to the state it started in, so a result arriving after
 * dropCredentials() is discarded.
 */
#include "replivo/sync/power_sync_backend_connector.h"

#include "foundation/futures.h"

namespace replivo {

QFuture<PowerSyncBackendConnector::Credentials> PowerSyncBackendConnector::getCredentialsCached()
{
    if (m_cached)
        return QtFuture::makeReadyFuture(m_cached);
    return prefetchCredentials();
}

QFuture<PowerSyncBackendConnector::Credentials> PowerSyncBackendConnector::prefetchCredentials()
{
    if (m_inFlight)
        return *m_inFlight;
    QFuture<Credentials> fetched;
    try {
        fetched = fetchCredentials();
    } catch (...) {
        // A synchronous throw from fetchCredentials() reaches the caller as a failed future, like
        // an asynchronous failure.
        return foundation::failedFuture<Credentials>(std::current_exception());
    }
    const quint64 generation = m_generation;
    // Settles on the thread that completes the fetch; the connector's own thread is that thread
    // (the backend client answers there).
    const std::weak_ptr<PowerSyncBackendConnector> weak = weak_from_this();
    QFuture<Credentials> shared = fetched.then(QtFuture::Launch::Sync, [weak, generation](QFuture<Credentials> done) -> Credentials {
        const auto self = weak.lock();
        const bool current = self && generation == self->m_generation;
        // Cleared before done.result() can throw; otherwise a failed fetch would stay in flight
        // and every later request would join it.
        if (current)
            self->m_inFlight.reset();
        const Credentials credentials = done.result(); // rethrows a failure (the cache stays)
        if (!current)
            return std::nullopt;
        self->m_cached = credentials;
        return credentials;
    });
    // With an already finished fetch the continuation has run inside then(), so storing the future
    // now would leave it there with nothing to clear it.
    if (!shared.isFinished())
        m_inFlight = shared;
    return shared;
}

void PowerSyncBackendConnector::invalidateCredentials()
{
    m_cached.reset();
}

void PowerSyncBackendConnector::dropCredentials()
{
    m_cached.reset();
    m_inFlight.reset();
    ++m_generation;
}

} // namespace replivo
