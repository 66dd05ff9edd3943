#pragma once

#include <QList>
#include <QString>

namespace tovrik {

// One edit of the user's that a refusal undid, with the item or label it names.
struct RefusedEdit {
    QString table; // "items", "labels" or the row's own table
    QString id;
    // The name as it reads after the undo (a row gone by then: its last name); empty for a row
    // without one.
    QString name;
    // The name a refused rename gave it; empty when the refused edit was no rename.
    QString refusedName;

    friend bool operator==(const RefusedEdit &, const RefusedEdit &) = default;
};

// A queued transaction the backend refused for good: it left the upload queue and its rows went
// back to what the organisation holds.
struct RefusedChanges {
    // The user's edits it undid, one per item or label whatever number of rows it wrote, in queue
    // order; then the later edits that lost a reference to a row the organisation never had.
    QList<RefusedEdit> edits;
    // The backend's reason.
    QString reason;
    // Some rows go back only when the organisation's copy of them arrives: a later change of theirs
    // is still queued, or an accepted one has not come back yet.
    bool waiting = false;
};

} // namespace tovrik
