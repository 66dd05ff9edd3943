#include "replivo/sync/connection_manager.h"

#include "replivo/database/state_error.h"
#include "replivo/sync/core_sync_status.h"
#include "replivo/sync/mutable_sync_status.h"

#include "foundation/ordered_json.h"

#include <stdexcept>

namespace replivo {

ConnectionManager::ConnectionManager(std::shared_ptr<ActiveDatabaseGroup> group) : m_group(std::move(group)) {}

SyncStatus ConnectionManager::currentStatus() const
{
    QMutexLocker lock(&m_mutex);
    return m_currentStatus;
}

void ConnectionManager::manuallyChangeSyncStatus(const SyncStatus &status)
{
    SyncStatus merged;
    {
        QMutexLocker lock(&m_mutex);
        if (status == m_currentStatus)
            return;
        merged = status;
        merged.lastSyncedAt = status.lastSyncedAt ? status.lastSyncedAt : m_currentStatus.lastSyncedAt;
        merged.hasSynced = status.lastSyncedAt ? std::optional<bool>(true)
                                               : (status.hasSynced ? status.hasSynced : m_currentStatus.hasSynced);
        if (merged == m_currentStatus)
            return;
        m_currentStatus = merged;
        // Published under the lock so that listeners see the statuses in the order they were set.
        m_statusBroadcast.add(merged);
    }
}

void ConnectionManager::resolveOfflineSyncStatus(const QString &statusJson)
{
    const auto json = foundation::parseJson(statusJson.toUtf8());
    if (json.isLeft())
        throw std::invalid_argument(json.left().toStdString());
    MutableSyncStatus status;
    status.applyFromCore(CoreSyncStatus::fromJson(json.right()));
    manuallyChangeSyncStatus(status.immutableSnapshot(true));
}

void ConnectionManager::checkNotConnected() const
{
    QMutexLocker lock(&m_mutex);
    if (m_activeAbortController)
        throw StateError(QStringLiteral("Cannot update schema while connected"));
}

void ConnectionManager::setActiveAbortController(std::shared_ptr<AbortController> controller)
{
    QMutexLocker lock(&m_mutex);
    m_activeAbortController = std::move(controller);
}

std::shared_ptr<AbortController> ConnectionManager::activeAbortController() const
{
    QMutexLocker lock(&m_mutex);
    return m_activeAbortController;
}

QFuture<void> ConnectionManager::abortCurrentSync()
{
    auto controller = activeAbortController();
    if (!controller)
        return QtFuture::makeReadyFuture();
    if (controller->aborted())
        return controller->onCompletion();
    return controller->abort().then(QtFuture::Launch::Sync, [this, controller] {
        QMutexLocker lock(&m_mutex);
        if (m_activeAbortController == controller)
            m_activeAbortController.reset();
    });
}

QFuture<void> ConnectionManager::disconnect()
{
    return m_group->connectionMutex()
        .synchronized([this] { return abortCurrentSync(); })
        .then(QtFuture::Launch::Sync, [this] {
            SyncStatus disconnected;
            disconnected.lastSyncedAt = currentStatus().lastSyncedAt;
            manuallyChangeSyncStatus(disconnected);
        });
}

} // namespace replivo
