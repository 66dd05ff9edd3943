#pragma once

#include "tovrik/domain/status/refused_changes.h"

#include <QList>

namespace tovrik {

// What signing out now would lose or hide: the user's edits still queued (one per item or label)
// and what the backend refused for good while the queue was being sent.
struct UnsentChanges {
    qint64 edits = 0;
    QList<RefusedChanges> refused;

    // Whether to ask before signing out.
    bool needsAsking() const { return edits > 0 || !refused.isEmpty(); }
};

} // namespace tovrik
