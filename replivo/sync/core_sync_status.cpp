/*
 * Decodes the extension's status JSON into plain values, descending from the connection flags to
 * the priorities, the running download and the streams. A failure in a nested entry leaves through
 * the outermost fromJson, so no partly filled status reaches the caller.
 */
#include "replivo/sync/core_sync_status.h"

#include "replivo/sync/json_fields.h"

#include <stdexcept>

namespace replivo {

using namespace json_fields;
using foundation::OrderedJson;

DownloadProgress DownloadProgress::fromJson(const OrderedJson &json)
{
    DownloadProgress progress;
    for (const auto &[name, bucket] : requiredObject(json, "buckets").items()) {
        // The four numbers are bound by position, not by key, so their order must follow
        // BucketProgress.
        progress.buckets[QString::fromStdString(name)] = BucketProgress{
            requiredInt(bucket, "at_last"), requiredInt(bucket, "priority"), requiredInt(bucket, "since_last"),
            requiredInt(bucket, "target_count")};
    }
    return progress;
}

CoreSyncStatus CoreSyncStatus::fromJson(const OrderedJson &json)
{
    CoreSyncStatus status;
    status.connected = requiredBool(json, "connected");
    status.connecting = requiredBool(json, "connecting");
    for (const OrderedJson &entry : requiredArray(json, "priority_status")) {
        status.priorityStatus.append(SyncPriorityStatus{int(requiredInt(entry, "priority")), optionalBool(entry, "has_synced"),
                                                        optionalSeconds(entry, "last_synced_at")});
    }
    // Missing and null both leave the optional empty, which differs from a download with an empty
    // bucket map.
    if (json.contains("downloading") && !json["downloading"].is_null())
        status.downloading = DownloadProgress::fromJson(requiredObject(json, "downloading"));
    for (const OrderedJson &stream : requiredArray(json, "streams"))
        status.streams.append(CoreActiveStreamSubscription::fromJson(stream));
    return status;
}

} // namespace replivo
