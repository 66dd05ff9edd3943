#pragma once

#include "replivo/sync/sync_options.h"

namespace testsupport {

// Short waits, so that retries happen within a test.
inline replivo::SyncOptions fastSyncOptions()
{
    replivo::SyncOptions options;
    options.retryDelay = std::chrono::milliseconds(50);
    options.streamIdleTimeout = std::chrono::milliseconds(3000);
    options.writeCheckpointTimeout = std::chrono::milliseconds(3000);
    return options;
}

} // namespace testsupport
