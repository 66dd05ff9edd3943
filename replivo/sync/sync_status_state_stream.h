#pragma once

#include "replivo/sync/mutable_sync_status.h"

#include "foundation/stream_controller.h"

#include <functional>

namespace replivo {

// The sync loop's status publisher: changes go to the mutable status, and a snapshot is published
// whenever it differs from the last one published. Used on one thread (the sync worker's).
class SyncStatusStateStream {
public:
    SyncStatusStateStream() = default;

    // Applies `change`; publishes the new snapshot unless closed or unchanged.
    void updateStatus(const std::function<void(MutableSyncStatus &)> &change);

    // Snapshots published from the moment of listening on.
    foundation::Stream<SyncStatus> statusStream() const { return m_published.stream(); }
    void close();

    const MutableSyncStatus &status() const { return m_status; }
    const SyncStatus &lastPublished() const { return m_lastPublished; }

private:
    MutableSyncStatus m_status;
    SyncStatus m_lastPublished;
    foundation::StreamController<SyncStatus> m_published;
};

} // namespace replivo
