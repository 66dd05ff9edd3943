/*
 * Assigns each application type stored in the settings box a number, which the adapters shown
 * return from typeId(). Records and enumerations share one number range, so a number may be given
 * to one type only.
 */
#pragma once

// The type ids of the application's types in the settings box. Every number is part of the
// stored format.
namespace tovrik::settings_type_ids {

// The numbers 0 to 27 are all taken, and a new type needs one outside that range. Changing or
// swapping existing numbers would make values already stored under them match the wrong type.
inline constexpr int kLocalSettings = 0;
inline constexpr int kItemsFilter = 1;
inline constexpr int kItemSortField = 2;
inline constexpr int kItemCreationState = 3;
inline constexpr int kItemDraft = 4;
inline constexpr int kSession = 5;
inline constexpr int kItemCreationType = 6;
inline constexpr int kItemIdEnteringType = 7;
inline constexpr int kPrintingItemState = 8;
inline constexpr int kItemInstancesType = 9;
inline constexpr int kScannedItemsState = 10;
inline constexpr int kVerificationState = 11;
inline constexpr int kVerificationSelectionMode = 12;
inline constexpr int kPrintingFormatState = 13;
inline constexpr int kLabelSize = 14;
inline constexpr int kTokenState = 15;
inline constexpr int kAppThemeMode = 16;
inline constexpr int kInstancesTypeViewMode = 17;
inline constexpr int kExpirationFilterPreset = 18;
inline constexpr int kVerificationFilterPreset = 19;
inline constexpr int kLastModifiedFilterPreset = 20;
inline constexpr int kCountFilterPreset = 21;
inline constexpr int kCreatedFilterPreset = 22;
inline constexpr int kLastPrintedFilterPreset = 23;
inline constexpr int kPrinterType = 24;
inline constexpr int kPrintMode = 25;
inline constexpr int kTableExportColumnConfig = 26;
inline constexpr int kNiimbotDevice = 27;

} // namespace tovrik::settings_type_ids
