#pragma once

#include "foundation/date_time.h"
#include "foundation/ordered_json.h"

#include <QString>

#include <optional>

namespace replivo {

// A stream subscription as the extension reports it. The application subscribes to no streams,
// so the lists the extension reports are empty in practice.
struct CoreActiveStreamSubscription {
    struct Progress {
        qint64 total = 0;
        qint64 downloaded = 0;
        friend bool operator==(const Progress &, const Progress &) = default;
    };

    QString name;
    std::optional<foundation::OrderedJson> parameters;
    qint64 priority = 2147483647;
    Progress progress;
    bool active = false;
    bool isDefault = false;
    bool hasExplicitSubscription = false;
    std::optional<foundation::DateTime> expiresAt;
    std::optional<foundation::DateTime> lastSyncedAt;

    // Throws std::invalid_argument for a missing required member or a member of another type.
    static CoreActiveStreamSubscription fromJson(const foundation::OrderedJson &json);
    foundation::OrderedJson toJson() const;

    friend bool operator==(const CoreActiveStreamSubscription &, const CoreActiveStreamSubscription &) = default;
};

} // namespace replivo
