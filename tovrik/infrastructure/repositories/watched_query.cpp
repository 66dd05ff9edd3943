/*
 * Turns table update notifications into query runs, using two flags to merge requests that arrive
 * during a run.
 */
#include "tovrik/infrastructure/repositories/watched_query.h"

#include "tovrik/infrastructure/database/powersync/typed_table_updates.h"

namespace tovrik {

QueryRerunner::QueryRerunner(std::shared_ptr<replivo::PowerSyncDatabase> database, QSet<QString> tables,
                             std::function<QFuture<void>(QObject *)> runOnce)
    : m_database(std::move(database)), m_tables(std::move(tables)), m_runOnce(std::move(runOnce))
{
}

QueryRerunner::~QueryRerunner()
{
    m_updates.cancel();
}

void QueryRerunner::start()
{
    m_updates = m_database->updates().listen(this, [this](const replivo::PowerSyncUpdateNotification &notification) {
        if (typedTableUpdates(notification).intersects(m_tables))
            request();
    });
    // Listening comes first, so a write during this initial run is noticed.
    request();
}

void QueryRerunner::request()
{
    if (m_running) {
        m_dirty = true;
        return;
    }
    m_running = true;
    // Cleared before the run starts: three changes during it set the flag again and cause one
    // further run.
    m_dirty = false;
    m_runOnce(this).then(this, [this] {
        m_running = false;
        if (m_dirty)
            request();
    });
}

} // namespace tovrik
