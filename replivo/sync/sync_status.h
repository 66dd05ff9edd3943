#pragma once

#include "replivo/sync/core_active_stream_subscription.h"
#include "replivo/sync/internal_sync_download_progress.h"
#include "replivo/sync/sync_priority_status.h"

#include "foundation/date_time.h"

#include <QList>
#include <QString>

#include <exception>
#include <optional>

namespace replivo {

// A snapshot of what the sync client is doing. The default value is the initial status: every
// flag false, no priority entries, every other field absent.
struct SyncStatus {
    bool connected = false;
    bool connecting = false;
    bool downloading = false;
    std::optional<InternalSyncDownloadProgress> downloadProgress;
    bool uploading = false;
    std::optional<foundation::DateTime> lastSyncedAt;
    // Whether a complete sync has ever finished; absent when the snapshot does not say.
    std::optional<bool> hasSynced;
    std::exception_ptr uploadError;
    std::exception_ptr downloadError;
    QList<SyncPriorityStatus> priorityStatusEntries;
    std::optional<QList<CoreActiveStreamSubscription>> streamSubscriptions;

    // The one error of the whole status: the download error, else the upload error.
    std::exception_ptr anyError() const { return downloadError ? downloadError : uploadError; }

    // "SyncStatus<connected: .. connecting: .. downloading: .. (progress: ..) uploading: ..
    // lastSyncedAt: .., hasSynced: .., error: ..>", absent values as "null".
    QString toString() const;

    // All eleven fields; errors compare as the same error object.
    friend bool operator==(const SyncStatus &, const SyncStatus &) = default;
};

// From every field but hasSynced.
size_t qHash(const SyncStatus &status, size_t seed = 0);

} // namespace replivo
