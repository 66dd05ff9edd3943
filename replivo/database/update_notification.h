#pragma once

#include <QSet>
#include <QString>

namespace replivo {

// The tables one committed write (or several merged ones) changed, by their SQLite names:
// raw tables such as "ps_data__items" and the extension's own such as "ps_crud".
struct UpdateNotification {
    QSet<QString> tables;

    bool containsAny(const QSet<QString> &names) const { return tables.intersects(names); }
    friend bool operator==(const UpdateNotification &, const UpdateNotification &) = default;
};

} // namespace replivo
