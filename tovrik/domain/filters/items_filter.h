#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/domain/filters/filter_presets.h"
#include "tovrik/domain/value/given.h"
#include "tovrik/domain/value/record.h"

#include "foundation/clock.h"
#include "foundation/date_time.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tovrik {

// The filter and sort record of every item query. A list that is none or empty sets no condition.
// The custom date and count fields count only when their preset is `custom`. The record built with
// no field given is the default ("no filter") state. Equal filters key one shared query.
struct ItemsFilter {
    std::optional<QStringList> ids{};     // only the items whose id is listed
    std::optional<QString> searchQuery{}; // full-text search when not empty
    std::optional<QStringList> locationIds{};
    std::optional<QStringList> typeIds{};
    std::optional<QStringList> tagIds{};  // items carrying at least one of the tags
    std::optional<QStringList> userIds{}; // by lastModifiedByUserId
    std::optional<foundation::DateTime> expiringBefore{};
    std::optional<foundation::DateTime> expiringAfter{};
    std::optional<foundation::DateTime> lastCheckinBefore{};
    std::optional<foundation::DateTime> lastCheckinAfter{};
    std::optional<QStringList> itemIds{}; // by identification code
    std::optional<QList<ItemInstancesType>> instancesTypes{};
    std::optional<int> minCount{};
    std::optional<int> maxCount{};
    ItemSortField sortBy = ItemSortField::updatedAt;
    bool descending = true;
    bool includeDescendants = true; // location, type and tag ids also match the labels below them
    ExpirationFilterPreset expirationPreset = ExpirationFilterPreset::none;
    VerificationFilterPreset verificationPreset = VerificationFilterPreset::none;
    std::optional<foundation::DateTime> modifiedBefore{};
    std::optional<foundation::DateTime> modifiedAfter{};
    LastModifiedFilterPreset lastModifiedPreset = LastModifiedFilterPreset::none;
    CountFilterPreset countPreset = CountFilterPreset::none;
    std::optional<foundation::DateTime> createdBefore{};
    std::optional<foundation::DateTime> createdAfter{};
    CreatedFilterPreset createdPreset = CreatedFilterPreset::none;
    std::optional<foundation::DateTime> lastPrintedBefore{};
    std::optional<foundation::DateTime> lastPrintedAfter{};
    LastPrintedFilterPreset lastPrintedPreset = LastPrintedFilterPreset::none;
    bool showAll = false; // the items page lists items even without any other condition

    // Effective bounds of the date fields, computed from the preset (or the stored custom values)
    // against the clock on every call; never cache them across days. "Today" is local midnight of
    // the current date; "N days back/ahead" moves by N times 24 hours of elapsed time. The items
    // query selects values at or after a lower bound and up to the end of the day of an upper bound.
    std::optional<foundation::DateTime>
    effectiveExpiringAfter(const foundation::Clock &clock = *foundation::Clock::system()) const;
    std::optional<foundation::DateTime>
    effectiveExpiringBefore(const foundation::Clock &clock = *foundation::Clock::system()) const;
    std::optional<foundation::DateTime>
    effectiveLastCheckinAfter(const foundation::Clock &clock = *foundation::Clock::system()) const;
    std::optional<foundation::DateTime>
    effectiveLastCheckinBefore(const foundation::Clock &clock = *foundation::Clock::system()) const;
    std::optional<foundation::DateTime>
    effectiveModifiedAfter(const foundation::Clock &clock = *foundation::Clock::system()) const;
    std::optional<foundation::DateTime>
    effectiveModifiedBefore(const foundation::Clock &clock = *foundation::Clock::system()) const;
    std::optional<foundation::DateTime>
    effectiveCreatedAfter(const foundation::Clock &clock = *foundation::Clock::system()) const;
    std::optional<foundation::DateTime>
    effectiveCreatedBefore(const foundation::Clock &clock = *foundation::Clock::system()) const;
    std::optional<foundation::DateTime>
    effectiveLastPrintedAfter(const foundation::Clock &clock = *foundation::Clock::system()) const;
    std::optional<foundation::DateTime>
    effectiveLastPrintedBefore(const foundation::Clock &clock = *foundation::Clock::system()) const;

    // Bounds of `count` from the count preset: zero 0..0, lowStock ..2, belowFive ..5, belowTen
    // ..10, custom the stored minCount/maxCount; none sets no bound (and ignores the stored ones).
    std::optional<int> effectiveMinCount() const;
    std::optional<int> effectiveMaxCount() const;

    struct Changes {
        Given<std::optional<QStringList>> ids{};
        Given<std::optional<QString>> searchQuery{};
        Given<std::optional<QStringList>> locationIds{};
        Given<std::optional<QStringList>> typeIds{};
        Given<std::optional<QStringList>> tagIds{};
        Given<std::optional<QStringList>> userIds{};
        Given<std::optional<foundation::DateTime>> expiringBefore{};
        Given<std::optional<foundation::DateTime>> expiringAfter{};
        Given<std::optional<foundation::DateTime>> lastCheckinBefore{};
        Given<std::optional<foundation::DateTime>> lastCheckinAfter{};
        Given<std::optional<QStringList>> itemIds{};
        Given<std::optional<QList<ItemInstancesType>>> instancesTypes{};
        Given<std::optional<int>> minCount{};
        Given<std::optional<int>> maxCount{};
        Given<ItemSortField> sortBy{};
        Given<bool> descending{};
        Given<bool> includeDescendants{};
        Given<ExpirationFilterPreset> expirationPreset{};
        Given<VerificationFilterPreset> verificationPreset{};
        Given<std::optional<foundation::DateTime>> modifiedBefore{};
        Given<std::optional<foundation::DateTime>> modifiedAfter{};
        Given<LastModifiedFilterPreset> lastModifiedPreset{};
        Given<CountFilterPreset> countPreset{};
        Given<std::optional<foundation::DateTime>> createdBefore{};
        Given<std::optional<foundation::DateTime>> createdAfter{};
        Given<CreatedFilterPreset> createdPreset{};
        Given<std::optional<foundation::DateTime>> lastPrintedBefore{};
        Given<std::optional<foundation::DateTime>> lastPrintedAfter{};
        Given<LastPrintedFilterPreset> lastPrintedPreset{};
        Given<bool> showAll{};
    };
    ItemsFilter copyWith(const Changes &changes) const;

    static constexpr const char *typeName = "ItemsFilter";
    static constexpr std::array<const char *, 30> fieldNames{
        "ids", "searchQuery", "locationIds", "typeIds", "tagIds", "userIds", "expiringBefore", "expiringAfter",
        "lastCheckinBefore", "lastCheckinAfter", "itemIds", "instancesTypes", "minCount", "maxCount", "sortBy",
        "descending", "includeDescendants", "expirationPreset", "verificationPreset", "modifiedBefore",
        "modifiedAfter", "lastModifiedPreset", "countPreset", "createdBefore", "createdAfter", "createdPreset",
        "lastPrintedBefore", "lastPrintedAfter", "lastPrintedPreset", "showAll"};
    auto fields() const
    {
        return std::tie(
            ids, searchQuery, locationIds, typeIds, tagIds, userIds, expiringBefore, expiringAfter,
            lastCheckinBefore, lastCheckinAfter, itemIds, instancesTypes, minCount, maxCount, sortBy, descending,
            includeDescendants, expirationPreset, verificationPreset, modifiedBefore, modifiedAfter,
            lastModifiedPreset, countPreset, createdBefore, createdAfter, createdPreset, lastPrintedBefore,
            lastPrintedAfter, lastPrintedPreset, showAll);
    }
    friend bool operator==(const ItemsFilter &, const ItemsFilter &) = default;
    TOVRIK_RECORD(ItemsFilter)
    TOVRIK_RECORD_JSON()
};

} // namespace tovrik
