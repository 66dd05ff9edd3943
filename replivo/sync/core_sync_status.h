#pragma once

#include "replivo/sync/bucket_progress.h"
#include "replivo/sync/core_active_stream_subscription.h"
#include "replivo/sync/sync_priority_status.h"

#include "foundation/ordered_json.h"

#include <QList>
#include <QString>

#include <map>
#include <optional>

namespace replivo {

// The buckets of a running download as the extension reports them.
struct DownloadProgress {
    std::map<QString, BucketProgress> buckets;

    // {"buckets": {name: {"priority", "at_last", "since_last", "target_count"}}}
    static DownloadProgress fromJson(const foundation::OrderedJson &json);
};

// The extension's own view of the sync connection (the core status JSON).
struct CoreSyncStatus {
    bool connected = false;
    bool connecting = false;
    QList<SyncPriorityStatus> priorityStatus;
    std::optional<DownloadProgress> downloading;
    QList<CoreActiveStreamSubscription> streams;

    // {"connected", "connecting", "priority_status", "downloading" (object or null), "streams"}.
    // Throws std::invalid_argument for a missing required member or a member of another type.
    static CoreSyncStatus fromJson(const foundation::OrderedJson &json);
};

} // namespace replivo
