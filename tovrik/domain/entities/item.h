#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/domain/value/given.h"
#include "tovrik/domain/value/record.h"

#include "foundation/date_time.h"

#include <QString>

#include <optional>

namespace tovrik {

// One register entry. Tags are not fields of an item; they are links to labels of type tag.
struct Item {
    QString id;                                      // UUID v4 text
    QString name;
    qint64 count = 0;                                // pieces the entry stands for
    ItemInstancesType instancesType = ItemInstancesType::independent;
    QString itemId;                                  // the code printed as a QR code and scanned
    std::optional<QString> description;
    std::optional<foundation::DateTime> expirationDate;
    std::optional<foundation::DateTime> lastCheckinDatetime;
    std::optional<QString> locationId;               // a label of type location
    std::optional<QString> typeId;                   // a label of type type
    std::optional<QString> lastModifiedByUserId;
    std::optional<foundation::DateTime> lastPrintedAt;
    std::optional<qint64> lastPrintedCount;
    std::optional<QString> lastPrintedByUserId;
    QString organizationId;                          // empty in local-only mode
    foundation::DateTime createdAt;
    foundation::DateTime updatedAt;

    // The fields copyWith replaces; a field left out keeps its value.
    struct Changes {
        Given<QString> id{};
        Given<QString> name{};
        Given<qint64> count{};
        Given<ItemInstancesType> instancesType{};
        Given<QString> itemId{};
        Given<std::optional<QString>> description{};
        Given<std::optional<foundation::DateTime>> expirationDate{};
        Given<std::optional<foundation::DateTime>> lastCheckinDatetime{};
        Given<std::optional<QString>> locationId{};
        Given<std::optional<QString>> typeId{};
        Given<std::optional<QString>> lastModifiedByUserId{};
        Given<std::optional<foundation::DateTime>> lastPrintedAt{};
        Given<std::optional<qint64>> lastPrintedCount{};
        Given<std::optional<QString>> lastPrintedByUserId{};
        Given<QString> organizationId{};
        Given<foundation::DateTime> createdAt{};
        Given<foundation::DateTime> updatedAt{};
    };
    Item copyWith(const Changes &changes) const;

    static constexpr const char *typeName = "Item";
    static constexpr std::array<const char *, 17> fieldNames{
        "id", "name", "count", "instancesType", "itemId", "description", "expirationDate",
        "lastCheckinDatetime", "locationId", "typeId", "lastModifiedByUserId", "lastPrintedAt",
        "lastPrintedCount", "lastPrintedByUserId", "organizationId", "createdAt", "updatedAt"};
    auto fields() const
    {
        return std::tie(id, name, count, instancesType, itemId, description, expirationDate, lastCheckinDatetime,
                        locationId, typeId, lastModifiedByUserId, lastPrintedAt, lastPrintedCount,
                        lastPrintedByUserId, organizationId, createdAt, updatedAt);
    }
    friend bool operator==(const Item &, const Item &) = default;
    TOVRIK_RECORD(Item)
    TOVRIK_RECORD_JSON()
};

} // namespace tovrik
