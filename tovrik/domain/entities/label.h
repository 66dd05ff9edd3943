#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/domain/value/given.h"
#include "tovrik/domain/value/record.h"

#include "foundation/date_time.h"

#include <QString>

#include <optional>

namespace tovrik {

// One node of a label tree.
struct Label {
    QString id;
    LabelType type = LabelType::location;
    int iconCode = 0;                 // code point in the application's icon set
    QString iconBackgroundColor;      // "#" and ARGB in lower-case hexadecimal, alpha first
    QString name;
    std::optional<QString> parentId;  // none at a root
    QString organizationId;           // empty in local-only mode
    foundation::DateTime createdAt;
    foundation::DateTime updatedAt;

    struct Changes {
        Given<QString> id{};
        Given<LabelType> type{};
        Given<int> iconCode{};
        Given<QString> iconBackgroundColor{};
        Given<QString> name{};
        Given<std::optional<QString>> parentId{};
        Given<QString> organizationId{};
        Given<foundation::DateTime> createdAt{};
        Given<foundation::DateTime> updatedAt{};
    };
    Label copyWith(const Changes &changes) const;

    static constexpr const char *typeName = "Label";
    static constexpr std::array<const char *, 9> fieldNames{
        "id", "type", "iconCode", "iconBackgroundColor", "name", "parentId", "organizationId", "createdAt", "updatedAt"};
    auto fields() const
    {
        return std::tie(id, type, iconCode, iconBackgroundColor, name, parentId, organizationId, createdAt, updatedAt);
    }
    friend bool operator==(const Label &, const Label &) = default;
    TOVRIK_RECORD(Label)
    TOVRIK_RECORD_JSON()
};

} // namespace tovrik
