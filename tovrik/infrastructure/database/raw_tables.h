#pragma once

#include <QList>
#include <QString>

namespace tovrik {

// One of the two raw tables the sync layer keeps under a view: the synced copy and the local-only
// copy. Triggers that must follow every write to a view's rows sit on both.
struct RawTable {
    QString table;
    // Names the copy in trigger names: "synced" or "local".
    QString suffix;
};

inline QList<RawTable> rawTablesOf(const QString &view)
{
    return {{QStringLiteral("ps_data__") + view, QStringLiteral("synced")},
            {QStringLiteral("ps_data_local__local_") + view, QStringLiteral("local")}};
}

} // namespace tovrik
