#pragma once

#include "replivo/database/async_mutex.h"

#include <QString>

#include <memory>

namespace replivo {

// What all database objects of one file share in this process: a reference count and three
// mutexes. The connection mutex serialises schema updates with connecting and disconnecting (main
// side only); the sync mutex ("<path>-sync") and the upload-queue mutex ("<path>-crud") are
// handed to the sync worker as shared handles, so that two workers of one file never run a sync
// iteration or an upload pass at the same time.
class ActiveDatabaseGroup {
public:
    // The group of `path` from the process-wide registry (created when absent; the registry only
    // grows), with 1 added to its reference count.
    static std::shared_ptr<ActiveDatabaseGroup> referenceDatabase(const QString &path);

    const QString &path() const { return m_path; }
    int referenceCount() const;

    AsyncMutex &connectionMutex() { return m_connectionMutex; }
    std::shared_ptr<AsyncMutex> syncMutex() const { return m_syncMutex; }
    std::shared_ptr<AsyncMutex> crudMutex() const { return m_crudMutex; }

    explicit ActiveDatabaseGroup(const QString &path);

private:
    QString m_path;
    int m_referenceCount = 0;
    AsyncMutex m_connectionMutex;
    std::shared_ptr<AsyncMutex> m_syncMutex;
    std::shared_ptr<AsyncMutex> m_crudMutex;
};

} // namespace replivo
