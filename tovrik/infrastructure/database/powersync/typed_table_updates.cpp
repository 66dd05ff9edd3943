/*
 * Strips the local prefix from the table names of a change notification; using a set, it reports a
 * table once when both copies changed.
 */
#include "tovrik/infrastructure/database/powersync/typed_table_updates.h"

namespace tovrik {

QSet<QString> typedTableUpdates(const replivo::PowerSyncUpdateNotification &notification)
{
    static const QString localPrefix = QStringLiteral("local_");
    QSet<QString> tables;
    for (const QString &name : notification.tables)
        tables.insert(name.startsWith(localPrefix) ? name.mid(localPrefix.size()) : name);
    return tables;
}

} // namespace tovrik
