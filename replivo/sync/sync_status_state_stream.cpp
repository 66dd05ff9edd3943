/*
 * Applies each change first, even after close(), then compares snapshots to decide whether
 * listeners hear of it.
 */
#include "replivo/sync/sync_status_state_stream.h"

namespace replivo {

void SyncStatusStateStream::updateStatus(const std::function<void(MutableSyncStatus &)> &change)
{
    change(m_status);
    if (m_published.isClosed())
        return;
    SyncStatus snapshot = m_status.immutableSnapshot();
    if (snapshot == m_lastPublished)
        return;
    // Stored before add(), so a listener running inside add() finds it in lastPublished().
    m_lastPublished = snapshot;
    m_published.add(snapshot);
}

void SyncStatusStateStream::close()
{
    m_published.close();
}

} // namespace replivo
