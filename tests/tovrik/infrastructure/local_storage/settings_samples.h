/*
 * Builds a filled settings record for the tests to compare, copy, print and store. The largest
 * builder, fullSettings(), takes in the results of the other two, and each call returns a new
 * record with the same contents. Tests compare against single values in it, so a changed value
 * here may need a change there. The functions are inline because more than one test source
 * includes this header.
 */
#pragma once

#include "tovrik/infrastructure/local_storage/local_settings.h"

// Settings records with every field set away from its default, for round trips.
namespace settings_samples {

using foundation::DateTime;
using namespace tovrik;

// Used as the main item filter of fullSettings(). The filters nested deeper in that record are
// small ones with a field or two set, so a mix-up between them shows in a comparison.
inline ItemsFilter fullFilter()
{
    // Several values sit at an edge. The typeIds list is present but empty, which must not come
    // back as absent. The dates mix local and UTC times, include a leap day, 29 February 2024, and
    // in one case carry milliseconds. The minimum count is negative, and the maximum, 2147483647,
    // is the largest 32-bit signed integer, so a narrower field or a lost sign would show.
    return ItemsFilter{
        .ids = QStringList{"i1", "i2"},
        .searchQuery = QStringLiteral("šroubovák"),
        .locationIds = QStringList{"l1"},
        .typeIds = QStringList{},
        .tagIds = QStringList{"t1", "t2"},
        .userIds = QStringList{"u1"},
        .expiringBefore = DateTime::fromLocalParts(2025, 1, 2, 3, 4, 5, 6),
        .expiringAfter = DateTime::fromUtcParts(2024, 12, 31),
        .lastCheckinBefore = DateTime::fromLocalParts(2024, 2, 29),
        .lastCheckinAfter = DateTime::fromLocalParts(1999, 12, 31, 23, 59, 59),
        .itemIds = QStringList{"A-1"},
        .instancesTypes = QList<ItemInstancesType>{ItemInstancesType::shared, ItemInstancesType::independent},
        .minCount = -3,
        .maxCount = 2147483647,
        .sortBy = ItemSortField::lastCheckinDate,
        .descending = false,
        .includeDescendants = false,
        .expirationPreset = ExpirationFilterPreset::custom,
        .verificationPreset = VerificationFilterPreset::verifiedToday,
        .modifiedBefore = DateTime::fromLocalParts(2024, 3, 1),
        .modifiedAfter = DateTime::fromLocalParts(2024, 3, 2),
        .lastModifiedPreset = LastModifiedFilterPreset::yesterday,
        .countPreset = CountFilterPreset::belowTen,
        .createdBefore = DateTime::fromLocalParts(2024, 3, 3),
        .createdAfter = DateTime::fromLocalParts(2024, 3, 4),
        .createdPreset = CreatedFilterPreset::lastYear,
        .lastPrintedBefore = DateTime::fromLocalParts(2024, 3, 5),
        .lastPrintedAfter = DateTime::fromLocalParts(2024, 3, 6),
        .lastPrintedPreset = LastPrintedFilterPreset::notPrintedLast3Months,
        .showAll = true,
    };
}

// The token and the address must not appear in the text form, and the token must not reach the
// file. The user agent is looked up in the raw file to show that the rest of the session is
// stored, so it has to remain plain text found nowhere else in the record.
inline Session fullSession()
{
    // The times are partly UTC and partly local, so a round trip that lost the kind of a time
    // could be noticed. A session read from a file equals this one except for its token.
    return Session{
        .id = "s1",
        .expiresAt = DateTime::fromUtcParts(2030, 1, 1),
        .token = "secret-session-token-123",
        .userId = "u1",
        .activeOrganizationId = QStringLiteral("o1"),
        .ipAddress = QStringLiteral("10.0.0.7"),
        .userAgent = QStringLiteral("Ordova/1.0"),
        .createdAt = DateTime::fromUtcParts(2024, 1, 1),
        .updatedAt = DateTime::fromLocalParts(2024, 1, 2),
    };
}

// Flags that are off by default are on here, and showName and showItemId are off. The value false
// for localOrganizationDoesVerification also counts as set, because its default is absent.
inline LocalSettings fullSettings()
{
    // The collections are chosen to catch careless copying. The list itemIds has an empty text in
    // the middle that must keep its place, and allItemIdsToVerify holds "A" twice, which a set
    // would reduce to one. The description is a null QString, not an absent value.
    // TableExportColumnConfig, PrintingItemState and NiimbotDevice are filled by position, so
    // reordering their members would change the meaning of these values, for the flags without a
    // compile error.
    return LocalSettings{
        .deviceId = QStringLiteral("device-9"),
        .currentOrganizationId = QStringLiteral("o1"),
        .currentUserId = QStringLiteral("u1"),
        .currentUserEmail = QStringLiteral("eva@example.org"),
        .currentUserName = QStringLiteral("Eva Nováková"),
        .locale = QStringLiteral("cs"),
        .itemsFilter = fullFilter(),
        .itemCreationState =
            ItemCreationState{
                .itemDraft =
                    ItemDraft{
                        .id = QStringLiteral("d1"),
                        .name = QStringLiteral("Vrtačka"),
                        .description = QString(),
                        .expirationDate = DateTime::fromLocalParts(2026, 6, 30),
                        .locationId = QStringLiteral("l1"),
                        .typeId = QStringLiteral("ty1"),
                        .itemId = QStringLiteral("X9"),
                        .count = 7,
                        .instancesType = ItemInstancesType::shared,
                    },
                .itemCreationType = ItemCreationType::multiple,
                .itemInstancesType = ItemInstancesType::independent,
                .itemIdEnteringType = ItemIdEnteringType::scanning,
                .itemIds = {"a", "", "c"},
                .generatedItemIds = {"g1"},
                .tagIds = {"t1"},
                .duplicateItemId = QStringLiteral("dup"),
                .count = 3,
                .itemsSelectionFilter = ItemsFilter{.searchQuery = QStringLiteral("x"), .showAll = true},
            },
        .printingFormatState =
            PrintingFormatState{
                .printMode = PrintMode::table,
                .tableColumnConfig = TableExportColumnConfig{true, false, false, true, false, true, true},
                .showName = false,
                .showDescription = true,
                .showItemId = false,
                .showExpiration = true,
                .labelSize = LabelSize::square,
                .itemsPerPage = 12,
                .itemsToPrintWithCount = {PrintingItemState{2, "db1"}, PrintingItemState{1, "db2"}},
                .printerType = PrinterType::niimbot,
            },
        .scannedItemsState =
            ScannedItemsState{
                .scannedItems = OrderedMap<QString, int>{{"A", 3}, {"B", 1}},
                .knownExistingItemIds = OrderedSet<QString>{"A"},
            },
        .verificationState =
            VerificationState{
                .allItemIdsToVerify = {"A", "B", "A"},
                .verifiedItemIds = OrderedSet<QString>{"A"},
                .unrecognizedItemIds = OrderedSet<QString>{"Z"},
                .unspecifiedItemIds = OrderedSet<QString>{"Q", "R"},
                .itemsFilter = ItemsFilter{.countPreset = CountFilterPreset::zero},
                .startDatetime = DateTime::fromLocalParts(2024, 5, 1, 8),
                .wasItemsDeleted = true,
            },
        .showSharedInstanceTypeView = InstancesTypeViewMode::all,
        .showUniqueInstanceTypeView = InstancesTypeViewMode::all,
        .seenPrintingExplanation = true,
        .session = fullSession(),
        .isSyncEnabled = true,
        .needsMigration = true,
        .hasCompletedLocalSetup = true,
        .themeMode = AppThemeMode::dark,
        .isAnalyticsEnabled = true,
        .isCrashlyticsEnabled = true,
        .localOrganizationDoesVerification = false,
        .hasSeenOnboarding = true,
        .hasCompletedFeatureTour = true,
        .hasSkippedFeatureTour = true,
        .lastConnectedNiimbotDevice = NiimbotDevice{"AA:BB", "B1", -61, true},
        .lastSentFcmToken = QStringLiteral("push-token-456"),
    };
}

} // namespace settings_samples
