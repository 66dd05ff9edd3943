/*
 * Maps the whole LocalSettings object to one numbered record and back, with larger parts such as
 * the filter, the session and the printing state nested as objects of their own types. read()
 * lists members in declaration order and write() lists them by field number, so the two lists have
 * to be matched by number and not by position. Nested parts that are absent are written as null
 * and read back as optionals.
 */
#include "tovrik/infrastructure/local_storage/adapters/local_settings_adapter.h"

#include "tovrik/infrastructure/local_storage/adapters/enum_adapters.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_box_values.h"
#include "tovrik/infrastructure/local_storage/box_record.h"

namespace tovrik {

LocalSettings LocalSettingsAdapter::read(BoxReader &reader) const
{
    const auto f = BoxRecordFields::read(reader, "LocalSettings");
    // deviceId comes first because designated initialisers must follow declaration order, although
    // its number is 28. From there position and number differ by one: currentOrganizationId is
    // second and has number 0, lastSentFcmToken is last and has number 25.
    return LocalSettings{
        .deviceId = f.optionalText(28),
        .currentOrganizationId = f.optionalText(0),
        .currentUserId = f.optionalText(1),
        .currentUserEmail = f.optionalText(2),
        .currentUserName = f.optionalText(3),
        .locale = f.optionalText(4),
        .itemsFilter = f.optionalObject<ItemsFilter>(5),
        .itemCreationState = f.optionalObject<ItemCreationState>(6),
        .printingFormatState = f.optionalObject<PrintingFormatState>(7),
        .scannedItemsState = f.optionalObject<ScannedItemsState>(8),
        .verificationState = f.optionalObject<VerificationState>(9),
        .showSharedInstanceTypeView = f.object(10, InstancesTypeViewMode::condensed),
        .showUniqueInstanceTypeView = f.object(11, InstancesTypeViewMode::condensed),
        .seenPrintingExplanation = f.flag(12, false),
        .session = f.optionalObject<Session>(13),
        .isSyncEnabled = f.flag(14, false),
        .needsMigration = f.flag(15, false),
        .hasCompletedLocalSetup = f.flag(16, false),
        .themeMode = f.object(17, AppThemeMode::system),
        .isAnalyticsEnabled = f.flag(18, false),
        .isCrashlyticsEnabled = f.flag(19, false),
        .localOrganizationDoesVerification = f.optionalFlag(20),
        .hasSeenOnboarding = f.flag(21, false),
        .hasCompletedFeatureTour = f.flag(22, false),
        .hasSkippedFeatureTour = f.flag(23, false),
        .lastConnectedNiimbotDevice = f.optionalObject<NiimbotDevice>(24),
        .lastSentFcmToken = f.optionalText(25),
    };
}

// Unqualified calls such as text() and object() are the box_values helpers for optionals; calls
// with BoxValue:: take values that are present in every LocalSettings.
void LocalSettingsAdapter::write(BoxWriter &writer, const LocalSettings &v) const
{
    using namespace box_values;
    // The numbers jump from 25 to 28. Neither method uses 26 or 27, and since the record is built
    // from v alone, a value stored under either number is gone after the next write. Field 20 has
    // three states: an unset localOrganizationDoesVerification becomes null, which stays distinct
    // from false.
    BoxRecordWriter()
        .field(0, text(v.currentOrganizationId))
        .field(1, text(v.currentUserId))
        .field(2, text(v.currentUserEmail))
        .field(3, text(v.currentUserName))
        .field(4, text(v.locale))
        .field(5, object(v.itemsFilter))
        .field(6, object(v.itemCreationState))
        .field(7, object(v.printingFormatState))
        .field(8, object(v.scannedItemsState))
        .field(9, object(v.verificationState))
        .field(10, BoxValue::object(v.showSharedInstanceTypeView))
        .field(11, BoxValue::object(v.showUniqueInstanceTypeView))
        .field(12, BoxValue::flag(v.seenPrintingExplanation))
        .field(13, object(v.session))
        .field(14, BoxValue::flag(v.isSyncEnabled))
        .field(15, BoxValue::flag(v.needsMigration))
        .field(16, BoxValue::flag(v.hasCompletedLocalSetup))
        .field(17, BoxValue::object(v.themeMode))
        .field(18, BoxValue::flag(v.isAnalyticsEnabled))
        .field(19, BoxValue::flag(v.isCrashlyticsEnabled))
        .field(20, flag(v.localOrganizationDoesVerification))
        .field(21, BoxValue::flag(v.hasSeenOnboarding))
        .field(22, BoxValue::flag(v.hasCompletedFeatureTour))
        .field(23, BoxValue::flag(v.hasSkippedFeatureTour))
        .field(24, object(v.lastConnectedNiimbotDevice))
        .field(25, text(v.lastSentFcmToken))
        .field(28, text(v.deviceId))
        .writeTo(writer);
}

} // namespace tovrik
