#pragma once

#include "replivo/sync/core_sync_status.h"
#include "replivo/sync/sync_status.h"

namespace replivo {

// The sync loop's working copy of the status, changed in small steps; snapshots are SyncStatus
// values.
struct MutableSyncStatus {
    bool connected = false;
    bool connecting = false;
    bool downloading = false;
    bool uploading = false;
    std::optional<InternalSyncDownloadProgress> downloadProgress;
    QList<SyncPriorityStatus> priorityStatusEntries;
    std::optional<QList<CoreActiveStreamSubscription>> streams;
    std::optional<foundation::DateTime> lastSyncedAt;
    std::exception_ptr uploadError;
    std::exception_ptr downloadError;

    // Takes the extension's flags, priorities, download progress and streams; lastSyncedAt becomes
    // that of the complete-sync priority entry, or absent. Upload state and errors stay.
    void applyFromCore(const CoreSyncStatus &core);
    void applyUploadError(std::exception_ptr error);
    // Disconnected with the error; upload state and lastSyncedAt stay.
    void applyDownloadError(std::exception_ptr error);
    void setConnectingIfNotConnected();

    // hasSynced is absent unless `setLastSynced`, and then tells whether lastSyncedAt is present.
    SyncStatus immutableSnapshot(bool setLastSynced = false) const;
};

} // namespace replivo
