/*
 * Turns the raw table names of a write into user-facing ones by their prefix, gathering them in a
 * set so that two raw names with the same friendly name count once.
 */
#include "replivo/database/power_sync_update_notification.h"

namespace replivo {

std::optional<PowerSyncUpdateNotification> PowerSyncUpdateNotification::fromRawTables(const QSet<QString> &rawTables)
{
    static const QString localPrefix = QStringLiteral("ps_data_local__");
    static const QString syncedPrefix = QStringLiteral("ps_data__");
    static const QString extensionPrefix = QStringLiteral("ps_");
    PowerSyncUpdateNotification notification;
    for (const QString &name : rawTables) {
        if (name.startsWith(localPrefix))
            notification.tables.insert(name.mid(localPrefix.size()));
        else if (name.startsWith(syncedPrefix))
            notification.tables.insert(name.mid(syncedPrefix.size()));
        else if (!name.startsWith(extensionPrefix))
            notification.tables.insert(name);
    }
    if (notification.tables.isEmpty())
        return std::nullopt;
    return notification;
}

} // namespace replivo
