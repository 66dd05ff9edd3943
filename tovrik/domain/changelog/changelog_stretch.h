#pragma once

#include "tovrik/domain/changelog/changelog.h"
#include "tovrik/domain/value/record.h"

#include "foundation/date_time.h"

#include <QString>

#include <optional>

namespace tovrik {

// Where an entry stands in a newest-first history: its creation instant, ties by id (the larger
// first). A page read after a key carries on where the page ending with it stopped.
struct ChangelogKey {
    foundation::DateTime createdAt;
    QString id;

    static ChangelogKey of(const Changelog &entry) { return {entry.createdAt, entry.id}; }
    // Whether `entry` comes after this key in the history (older, or as old with a smaller id).
    bool isFollowedBy(const Changelog &entry) const
    {
        return entry.createdAt.isBefore(createdAt) || (entry.createdAt.isAtSameMomentAs(createdAt) && entry.id < id);
    }

    static constexpr const char *typeName = "ChangelogKey";
    static constexpr std::array<const char *, 2> fieldNames{"createdAt", "id"};
    auto fields() const { return std::tie(createdAt, id); }
    friend bool operator==(const ChangelogKey &, const ChangelogKey &) = default;
    TOVRIK_RECORD(ChangelogKey)
};

// A stretch of a newest-first history read by keyset: the entries after `after` (unset: from the
// newest) down to and including `through` (unset: to the end, or as far as a limit reads).
struct ChangelogStretch {
    std::optional<ChangelogKey> after{};
    std::optional<ChangelogKey> through{};

    bool holds(const Changelog &entry) const
    {
        return (!after || after->isFollowedBy(entry)) && (!through || !through->isFollowedBy(entry));
    }

    static constexpr const char *typeName = "ChangelogStretch";
    static constexpr std::array<const char *, 2> fieldNames{"after", "through"};
    auto fields() const { return std::tie(after, through); }
    friend bool operator==(const ChangelogStretch &, const ChangelogStretch &) = default;
    TOVRIK_RECORD(ChangelogStretch)
};

} // namespace tovrik
