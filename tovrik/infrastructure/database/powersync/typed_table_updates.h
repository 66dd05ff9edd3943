#pragma once

#include "replivo/database/power_sync_update_notification.h"

#include <QSet>
#include <QString>

namespace tovrik {

// The table updates the typed table layer hears of a notification: a name beginning with "local_"
// loses it, so a write to either copy of a user-data table ("ps_data__items" or
// "ps_data_local__local_items") counts as a change of "items".
QSet<QString> typedTableUpdates(const replivo::PowerSyncUpdateNotification &notification);

} // namespace tovrik
