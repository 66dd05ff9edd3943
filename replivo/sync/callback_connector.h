#pragma once

#include "replivo/sync/power_sync_credentials.h"

#include <QFuture>

#include <functional>
#include <optional>

namespace replivo {

// The connector inside the sync worker: it keeps no credentials and only forwards each request to
// the function the worker gave for it, which asks the main side and answers its reply.
class CallbackConnector {
public:
    using Credentials = std::optional<PowerSyncCredentials>;
    using CachedCredentials = std::function<QFuture<Credentials>()>;
    using PrefetchCredentials = std::function<QFuture<Credentials>(bool invalidate)>;
    using Upload = std::function<QFuture<void>()>;

    CallbackConnector(CachedCredentials cached, PrefetchCredentials prefetch, Upload upload)
        : m_cached(std::move(cached)), m_prefetch(std::move(prefetch)), m_upload(std::move(upload))
    {
    }

    // The main side's cached credentials, fetched when it has none; none when nobody is signed in.
    QFuture<Credentials> getCredentialsCached() const { return m_cached(); }
    // Fresh credentials; with `invalidate` the main side drops its cached ones first.
    QFuture<Credentials> prefetchCredentials(bool invalidate = false) const { return m_prefetch(invalidate); }
    // Uploads the oldest queued transaction on the main side.
    QFuture<void> uploadData() const { return m_upload(); }

private:
    CachedCredentials m_cached;
    PrefetchCredentials m_prefetch;
    Upload m_upload;
};

} // namespace replivo
