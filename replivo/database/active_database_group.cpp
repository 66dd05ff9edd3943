/*
 * Keeps one shared group for each distinct path string, so callers naming the same database meet
 * on the same mutexes. One registry mutex guards both the map and every group's reference count.
 */
#include "replivo/database/active_database_group.h"

#include <QHash>
#include <QMutex>

namespace replivo {

namespace {

QMutex registryMutex;

QHash<QString, std::shared_ptr<ActiveDatabaseGroup>> &activeGroups()
{
    static QHash<QString, std::shared_ptr<ActiveDatabaseGroup>> groups;
    return groups;
}

} // namespace

ActiveDatabaseGroup::ActiveDatabaseGroup(const QString &path)
    : m_path(path),
      m_connectionMutex(path + QStringLiteral("-connection")),
      m_syncMutex(std::make_shared<AsyncMutex>(path + QStringLiteral("-sync"))),
      m_crudMutex(std::make_shared<AsyncMutex>(path + QStringLiteral("-crud")))
{
}

std::shared_ptr<ActiveDatabaseGroup> ActiveDatabaseGroup::referenceDatabase(const QString &path)
{
    QMutexLocker lock(&registryMutex);
    // For an unknown path this inserts a null pointer, which is filled in below through the
    // reference. The lock must stay held meanwhile, since another insertion could rehash the map
    // and invalidate that reference.
    auto &group = activeGroups()[path];
    if (!group)
        group = std::make_shared<ActiveDatabaseGroup>(path);
    ++group->m_referenceCount;
    return group;
}

int ActiveDatabaseGroup::referenceCount() const
{
    QMutexLocker lock(&registryMutex);
    return m_referenceCount;
}

} // namespace replivo
