#pragma once

#include "replivo/sync/power_sync_credentials.h"

#include <QFuture>

#include <memory>
#include <optional>

namespace replivo {

class PowerSyncDatabase;

// The application's side of the sync client: it supplies the sync service's credentials and
// uploads queued local changes to the application's backend. This base keeps the credentials of
// the last completed fetch and lets concurrent requests share one fetch in flight. Used on the
// main side's thread only (the sync worker reaches it through messages).
class PowerSyncBackendConnector : public std::enable_shared_from_this<PowerSyncBackendConnector> {
public:
    using Credentials = std::optional<PowerSyncCredentials>;

    virtual ~PowerSyncBackendConnector() = default;

    // Fresh credentials from the backend, or none when there are none to have.
    virtual QFuture<Credentials> fetchCredentials() = 0;
    // Uploads the next queued transaction of `database`; fails when the upload is to be retried.
    virtual QFuture<void> uploadData(PowerSyncDatabase &database) = 0;

    // The cached credentials at once when there are any, else those of prefetchCredentials().
    virtual QFuture<Credentials> getCredentialsCached();
    // Joins the fetch in flight, or starts one; a successful fetch (also one yielding none)
    // replaces the cached credentials, a failed one leaves them and fails every waiter.
    QFuture<Credentials> prefetchCredentials();
    // Drops the cached credentials, so that the next getCredentialsCached() fetches.
    virtual void invalidateCredentials();

protected:
    // Forgets the cached credentials and the fetch in flight: that fetch neither refills the cache
    // nor hands its credentials to anyone (its waiters receive none).
    void dropCredentials();
    const Credentials &cachedCredentials() const { return m_cached; }

private:
    Credentials m_cached;
    std::optional<QFuture<Credentials>> m_inFlight;
    // Moves on with every dropCredentials(); a fetch of an older generation counts for nothing.
    quint64 m_generation = 0;
};

using PowerSyncBackendConnectorPtr = std::shared_ptr<PowerSyncBackendConnector>;

} // namespace replivo
