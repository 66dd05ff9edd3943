#pragma once

#include "tovrik/domain/value/record.h"

#include <QString>
#include <QtGlobal>

namespace tovrik {

// The activity of one user in a time range. Printing entries reach only totalActivity.
struct UserActivityStats {
    QString userId;   // "unknown" for entries that carry none
    QString userName; // of the user's newest entry in the range; empty when it carries none
    qint64 creations;
    qint64 updates;
    qint64 deletions;
    qint64 verifications;
    qint64 totalActivity; // every counted entry, printings included

    static constexpr const char *typeName = "UserActivityStats";
    static constexpr std::array<const char *, 7> fieldNames{"userId",    "userName",      "creations",    "updates",
                                                            "deletions", "verifications", "totalActivity"};
    auto fields() const
    {
        return std::tie(userId, userName, creations, updates, deletions, verifications, totalActivity);
    }
    friend bool operator==(const UserActivityStats &, const UserActivityStats &) = default;
    TOVRIK_RECORD(UserActivityStats)
};

} // namespace tovrik
