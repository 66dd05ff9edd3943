#pragma once

#include <QSet>
#include <QString>

#include <optional>

namespace replivo {

// The user-facing tables one committed write touched.
struct PowerSyncUpdateNotification {
    QSet<QString> tables;

    // The friendly names of raw table names: "ps_data_local__<t>" and "ps_data__<t>" give <t>,
    // other names beginning with "ps_" (the extension's own tables) are dropped, anything else
    // stays. Nothing when no name is left.
    static std::optional<PowerSyncUpdateNotification> fromRawTables(const QSet<QString> &rawTables);

    friend bool operator==(const PowerSyncUpdateNotification &, const PowerSyncUpdateNotification &) = default;
};

} // namespace replivo
