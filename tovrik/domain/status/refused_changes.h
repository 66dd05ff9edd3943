#pragma once

#include <QString>
#include <QStringList>

namespace tovrik {

// A queued transaction the backend refused for good: it left the upload queue and its rows went
// back to what the organisation holds.
struct RefusedChanges {
    // The user's edits in it: one per item or label, whatever number of rows it wrote.
    qsizetype changes = 0;
    // The names of the edited items and labels, in queue order (a deleted one's from its history).
    QStringList names;
    // The backend's reason.
    QString reason;
};

} // namespace tovrik
