/*
 * Keeps the changing sync status and copies it out as SyncStatus values. applyFromCore()
 * overwrites what the core reports, the error methods change only their own side, and
 * immutableSnapshot() copies the fields as they stand.
 */
#include "replivo/sync/mutable_sync_status.h"

namespace replivo {

void MutableSyncStatus::applyFromCore(const CoreSyncStatus &core)
{
    connected = core.connected;
    connecting = core.connecting;
    downloading = core.downloading.has_value();
    priorityStatusEntries = core.priorityStatus;
    // Cleared first, so progress of an earlier download does not survive a status without one.
    downloadProgress.reset();
    if (core.downloading)
        downloadProgress.emplace(core.downloading->buckets);
    // Without a full-sync entry the time ends up absent; entries of other priorities do not count,
    // and the first match wins.
    lastSyncedAt.reset();
    for (const SyncPriorityStatus &entry : core.priorityStatus) {
        if (entry.priority == SyncPriorityStatus::kFullSyncPriority) {
            lastSyncedAt = entry.lastSyncedAt;
            break;
        }
    }
    streams = core.streams;
}

void MutableSyncStatus::applyUploadError(std::exception_ptr error)
{
    uploading = false;
    uploadError = std::move(error);
}

void MutableSyncStatus::applyDownloadError(std::exception_ptr error)
{
    // The flags and the progress describe a running connection, so they go together with it.
    connected = false;
    connecting = false;
    downloading = false;
    downloadProgress.reset();
    downloadError = std::move(error);
}

void MutableSyncStatus::setConnectingIfNotConnected()
{
    if (!connected)
        connecting = true;
}

SyncStatus MutableSyncStatus::immutableSnapshot(bool setLastSynced) const
{
    SyncStatus status;
    status.connected = connected;
    status.connecting = connecting;
    status.downloading = downloading;
    status.uploading = uploading;
    status.downloadProgress = downloadProgress;
    status.uploadError = uploadError;
    status.downloadError = downloadError;
    status.lastSyncedAt = lastSyncedAt;
    status.streamSubscriptions = streams;
    status.priorityStatusEntries = priorityStatusEntries;
    if (setLastSynced)
        status.hasSynced = lastSyncedAt.has_value();
    return status;
}

} // namespace replivo
