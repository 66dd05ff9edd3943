#pragma once

#include <QString>
#include <QStringList>

namespace tovrik {

// Queued changes the backend refused for good: they left the upload queue, so their rows go back
// to the server's values.
struct RefusedChanges {
    // The user's changes among them (history entries aside).
    qsizetype changes = 0;
    // The names of the items and labels they touched, in queue order (none for a row that is gone
    // locally).
    QStringList names;
    // The backend's reason.
    QString reason;
};

} // namespace tovrik
