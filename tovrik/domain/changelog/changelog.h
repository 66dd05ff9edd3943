#pragma once

#include "tovrik/domain/changelog/change_value.h"
#include "tovrik/domain/changelog/changelog_enums.h"
#include "tovrik/domain/value/given.h"
#include "tovrik/domain/value/ordered_map.h"
#include "tovrik/domain/value/record.h"

#include "foundation/date_time.h"
#include "foundation/either.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tovrik {

// Field name to its change, in the order the fields were added; equal to another map with the same
// entries in any order.
using ChangeData = OrderedMap<QString, ChangeValue>;

// The stored form of change data (column changelog.data): one compact JSON object, a member per
// field in map order holding the ChangeValue object; no changes give "{}".
QString encodeChangeData(const ChangeData &data);

// Reads the stored form back, keeping the member order; fails when the text is not a JSON object or
// a member is not a valid ChangeValue.
foundation::Either<QString, ChangeData> decodeChangeData(const QString &text);

// The fields `filter` looks at: a change passes when it holds any of them (none for all, which
// keeps every change); deletion and creation look at the values of "name" as well: a deletion's
// has an old value and no new one, a creation's no old value. Decided by the fields a change holds,
// not by its kind (a creation holds "count", a rename "name").
QStringList changelogFilterFields(ChangelogFilterType filter);
// Whether a change passes `filter` by the tests above; the repositories' statements narrow by them
// as well.
bool changeDataPassesFilter(const ChangeData &data, ChangelogFilterType filter);

// One change of one item or label.
struct Changelog {
    QString id;
    ChangeData data;
    ChangelogElementType elementType = ChangelogElementType::item;
    QString elementId;
    ChangelogType type = ChangelogType::data;
    ChangelogModificationType modificationType = ChangelogModificationType::update;
    std::optional<QString> userId;
    std::optional<QString> userName;
    QString organizationId;  // empty in local-only mode
    foundation::DateTime createdAt;
    foundation::DateTime updatedAt;

    struct Changes {
        Given<QString> id{};
        Given<ChangeData> data{};
        Given<ChangelogElementType> elementType{};
        Given<QString> elementId{};
        Given<ChangelogType> type{};
        Given<ChangelogModificationType> modificationType{};
        Given<std::optional<QString>> userId{};
        Given<std::optional<QString>> userName{};
        Given<QString> organizationId{};
        Given<foundation::DateTime> createdAt{};
        Given<foundation::DateTime> updatedAt{};
    };
    Changelog copyWith(const Changes &changes) const;

    static constexpr const char *typeName = "Changelog";
    static constexpr std::array<const char *, 11> fieldNames{
        "id", "data", "elementType", "elementId", "type", "modificationType", "userId", "userName",
        "organizationId", "createdAt", "updatedAt"};
    auto fields() const
    {
        return std::tie(id, data, elementType, elementId, type, modificationType, userId, userName, organizationId,
                        createdAt, updatedAt);
    }
    friend bool operator==(const Changelog &, const Changelog &) = default;
    TOVRIK_RECORD(Changelog)
    TOVRIK_RECORD_JSON()
};

} // namespace tovrik
