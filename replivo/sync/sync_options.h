#pragma once

#include <QString>

#include <chrono>

namespace replivo {

// Which iteration the sync loop runs; only the extension-driven one exists here.
enum class SyncClientImplementation { legacyClient, coreExtension };

inline QString toString(SyncClientImplementation implementation)
{
    return implementation == SyncClientImplementation::legacyClient ? QStringLiteral("SyncClientImplementation.legacyClient")
                                                                     : QStringLiteral("SyncClientImplementation.coreExtension");
}

// The options of one sync connection.
struct SyncOptions {
    // The wait after a failed iteration or upload attempt.
    std::chrono::milliseconds retryDelay{5000};
    SyncClientImplementation clientImplementation = SyncClientImplementation::coreExtension;
    // A sync stream that delivers no byte for this long (before its head or within its body) is
    // ended as a network failure, so a stalled service does not stay "connected" for ever.
    std::chrono::milliseconds streamIdleTimeout{60000};
    // The write checkpoint request gives up after this long (an upload failure), so that a
    // stalled request does not hold the upload lock for ever.
    std::chrono::milliseconds writeCheckpointTimeout{30000};
    // How long the sync and upload locks are waited for.
    std::chrono::milliseconds lockTimeout{5000};
    // The most bytes of received lines waiting to be applied (four of the largest lines): a
    // service that sends faster than the lines apply ends the iteration instead of filling the
    // memory.
    qsizetype maxQueuedLineBytes = 64 * 1024 * 1024;
};

} // namespace replivo
