/*
 * Makes changed copies of the settings and a text form of them with personal values masked. Both
 * methods are const and leave the stored settings as they were. Each lists the fields by hand, so
 * a new field has to be added in both places as well as in the type.
 */
#include "tovrik/infrastructure/local_storage/local_settings.h"

namespace tovrik {

namespace {

// One fixed marker stands for each masked value, so the text gives away neither its content nor
// its length.
const QString kHidden = QStringLiteral("***");

std::optional<QString> hidden(const std::optional<QString> &value)
{
    // An absent value stays absent, so the text still shows whether one is set. A present but
    // empty text also becomes the marker.
    return value ? std::optional<QString>(kHidden) : std::nullopt;
}

} // namespace

LocalSettings LocalSettings::copyWith(const Changes &c) const
{
    // Each field is settled by orKeep from the requested change and the current value. The names
    // must follow the order in which LocalSettings declares its fields, as designated initializers
    // require. A field left out of this list would not be carried over: it would take its default
    // in the copy, and the current value would be lost without an error at run time.
    return LocalSettings{
        .deviceId = c.deviceId.orKeep(deviceId),
        .currentOrganizationId = c.currentOrganizationId.orKeep(currentOrganizationId),
        .currentUserId = c.currentUserId.orKeep(currentUserId),
        .currentUserEmail = c.currentUserEmail.orKeep(currentUserEmail),
        .currentUserName = c.currentUserName.orKeep(currentUserName),
        .locale = c.locale.orKeep(locale),
        .itemsFilter = c.itemsFilter.orKeep(itemsFilter),
        .itemCreationState = c.itemCreationState.orKeep(itemCreationState),
        .printingFormatState = c.printingFormatState.orKeep(printingFormatState),
        .scannedItemsState = c.scannedItemsState.orKeep(scannedItemsState),
        .verificationState = c.verificationState.orKeep(verificationState),
        .showSharedInstanceTypeView = c.showSharedInstanceTypeView.orKeep(showSharedInstanceTypeView),
        .showUniqueInstanceTypeView = c.showUniqueInstanceTypeView.orKeep(showUniqueInstanceTypeView),
        .seenPrintingExplanation = c.seenPrintingExplanation.orKeep(seenPrintingExplanation),
        .session = c.session.orKeep(session),
        .isSyncEnabled = c.isSyncEnabled.orKeep(isSyncEnabled),
        .needsMigration = c.needsMigration.orKeep(needsMigration),
        .hasCompletedLocalSetup = c.hasCompletedLocalSetup.orKeep(hasCompletedLocalSetup),
        .themeMode = c.themeMode.orKeep(themeMode),
        .isAnalyticsEnabled = c.isAnalyticsEnabled.orKeep(isAnalyticsEnabled),
        .isCrashlyticsEnabled = c.isCrashlyticsEnabled.orKeep(isCrashlyticsEnabled),
        .localOrganizationDoesVerification = c.localOrganizationDoesVerification.orKeep(localOrganizationDoesVerification),
        .hasSeenOnboarding = c.hasSeenOnboarding.orKeep(hasSeenOnboarding),
        .hasCompletedFeatureTour = c.hasCompletedFeatureTour.orKeep(hasCompletedFeatureTour),
        .hasSkippedFeatureTour = c.hasSkippedFeatureTour.orKeep(hasSkippedFeatureTour),
        .lastConnectedNiimbotDevice = c.lastConnectedNiimbotDevice.orKeep(lastConnectedNiimbotDevice),
        .lastSentFcmToken = c.lastSentFcmToken.orKeep(lastSentFcmToken),
    };
}

QString LocalSettings::toString() const
{
    // The session's own text form hides its token; its IP address is personal data as well.
    std::optional<Session> shownSession = session;
    if (shownSession)
        shownSession = shownSession->copyWith({.ipAddress = hidden(shownSession->ipAddress)});
    // Email, user name and the last sent token go through hidden, and the session is replaced by
    // its masked copy. The remaining fields are handed over unchanged, so a new field with
    // personal or secret content has to be wrapped in hidden here. A field not listed is simply
    // missing from the text.
    return TextForm(typeName)
        .field("deviceId", deviceId)
        .field("currentOrganizationId", currentOrganizationId)
        .field("currentUserId", currentUserId)
        .field("currentUserEmail", hidden(currentUserEmail))
        .field("currentUserName", hidden(currentUserName))
        .field("locale", locale)
        .field("itemsFilter", itemsFilter)
        .field("itemCreationState", itemCreationState)
        .field("printingFormatState", printingFormatState)
        .field("scannedItemsState", scannedItemsState)
        .field("verificationState", verificationState)
        .field("showSharedInstanceTypeView", showSharedInstanceTypeView)
        .field("showUniqueInstanceTypeView", showUniqueInstanceTypeView)
        .field("seenPrintingExplanation", seenPrintingExplanation)
        .field("session", shownSession)
        .field("isSyncEnabled", isSyncEnabled)
        .field("needsMigration", needsMigration)
        .field("hasCompletedLocalSetup", hasCompletedLocalSetup)
        .field("themeMode", themeMode)
        .field("isAnalyticsEnabled", isAnalyticsEnabled)
        .field("isCrashlyticsEnabled", isCrashlyticsEnabled)
        .field("localOrganizationDoesVerification", localOrganizationDoesVerification)
        .field("hasSeenOnboarding", hasSeenOnboarding)
        .field("hasCompletedFeatureTour", hasCompletedFeatureTour)
        .field("hasSkippedFeatureTour", hasSkippedFeatureTour)
        .field("lastConnectedNiimbotDevice", lastConnectedNiimbotDevice)
        .field("lastSentFcmToken", hidden(lastSentFcmToken))
        .str();
}

} // namespace tovrik
