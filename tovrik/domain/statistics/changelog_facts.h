#pragma once

#include "tovrik/domain/changelog/changelog_enums.h"
#include "tovrik/domain/value/record.h"

#include "foundation/date_time.h"

#include <QString>

#include <optional>

namespace tovrik {

// A change entry without its data: what the activity statistics read of it.
struct ChangelogFacts {
    ChangelogElementType elementType;
    QString elementId; // empty for a printing session
    ChangelogModificationType modificationType;
    std::optional<QString> userId;
    std::optional<QString> userName;
    foundation::DateTime createdAt;

    static constexpr const char *typeName = "ChangelogFacts";
    static constexpr std::array<const char *, 6> fieldNames{"elementType", "elementId", "modificationType",
                                                            "userId",      "userName",  "createdAt"};
    auto fields() const { return std::tie(elementType, elementId, modificationType, userId, userName, createdAt); }
    friend bool operator==(const ChangelogFacts &, const ChangelogFacts &) = default;
    TOVRIK_RECORD(ChangelogFacts)
};

} // namespace tovrik
