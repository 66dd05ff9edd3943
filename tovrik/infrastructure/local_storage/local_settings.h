#pragma once

#include "tovrik/domain/drafts/item_creation_state.h"
#include "tovrik/domain/entities/session.h"
#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/domain/states/feature_enums.h"
#include "tovrik/domain/states/niimbot_device.h"
#include "tovrik/domain/states/printing_format_state.h"
#include "tovrik/domain/states/scanned_items_state.h"
#include "tovrik/domain/states/verification_state.h"
#include "tovrik/domain/value/given.h"
#include "tovrik/domain/value/record.h"
#include "tovrik/infrastructure/local_storage/app_theme_mode.h"

#include <QString>

#include <optional>

namespace tovrik {

// The device-local preferences and state, read and written whole: who is signed in, the current
// organisation, language, theme, sync mode, consents, first-run flags, the last label printer and
// the saved states of unfinished work. Never changed in place: changes are copies (copyWith).
// The record built with no field given is the default record.
struct LocalSettings {
    std::optional<QString> deviceId{};
    std::optional<QString> currentOrganizationId{};
    std::optional<QString> currentUserId{};
    std::optional<QString> currentUserEmail{};
    std::optional<QString> currentUserName{};
    std::optional<QString> locale{};  // "en" or "cs"; none follows the system language
    std::optional<ItemsFilter> itemsFilter{};
    std::optional<ItemCreationState> itemCreationState{};
    std::optional<PrintingFormatState> printingFormatState{};
    std::optional<ScannedItemsState> scannedItemsState{};
    std::optional<VerificationState> verificationState{};
    InstancesTypeViewMode showSharedInstanceTypeView = InstancesTypeViewMode::condensed;
    InstancesTypeViewMode showUniqueInstanceTypeView = InstancesTypeViewMode::condensed;
    bool seenPrintingExplanation = false;
    std::optional<Session> session{};
    bool isSyncEnabled = false;  // false: local-only mode
    bool needsMigration = false;
    bool hasCompletedLocalSetup = false;
    AppThemeMode themeMode = AppThemeMode::system;
    bool isAnalyticsEnabled = false;
    bool isCrashlyticsEnabled = false;
    std::optional<bool> localOrganizationDoesVerification{};  // none: not chosen
    bool hasSeenOnboarding = false;
    bool hasCompletedFeatureTour = false;
    bool hasSkippedFeatureTour = false;
    std::optional<NiimbotDevice> lastConnectedNiimbotDevice{};
    std::optional<QString> lastSentFcmToken{};

    struct Changes {
        Given<std::optional<QString>> deviceId{};
        Given<std::optional<QString>> currentOrganizationId{};
        Given<std::optional<QString>> currentUserId{};
        Given<std::optional<QString>> currentUserEmail{};
        Given<std::optional<QString>> currentUserName{};
        Given<std::optional<QString>> locale{};
        Given<std::optional<ItemsFilter>> itemsFilter{};
        Given<std::optional<ItemCreationState>> itemCreationState{};
        Given<std::optional<PrintingFormatState>> printingFormatState{};
        Given<std::optional<ScannedItemsState>> scannedItemsState{};
        Given<std::optional<VerificationState>> verificationState{};
        Given<InstancesTypeViewMode> showSharedInstanceTypeView{};
        Given<InstancesTypeViewMode> showUniqueInstanceTypeView{};
        Given<bool> seenPrintingExplanation{};
        Given<std::optional<Session>> session{};
        Given<bool> isSyncEnabled{};
        Given<bool> needsMigration{};
        Given<bool> hasCompletedLocalSetup{};
        Given<AppThemeMode> themeMode{};
        Given<bool> isAnalyticsEnabled{};
        Given<bool> isCrashlyticsEnabled{};
        Given<std::optional<bool>> localOrganizationDoesVerification{};
        Given<bool> hasSeenOnboarding{};
        Given<bool> hasCompletedFeatureTour{};
        Given<bool> hasSkippedFeatureTour{};
        Given<std::optional<NiimbotDevice>> lastConnectedNiimbotDevice{};
        Given<std::optional<QString>> lastSentFcmToken{};
    };
    LocalSettings copyWith(const Changes &changes) const;

    static constexpr const char *typeName = "LocalSettings";
    static constexpr std::array<const char *, 27> fieldNames{
        "deviceId", "currentOrganizationId", "currentUserId", "currentUserEmail", "currentUserName", "locale",
        "itemsFilter", "itemCreationState", "printingFormatState", "scannedItemsState", "verificationState",
        "showSharedInstanceTypeView", "showUniqueInstanceTypeView", "seenPrintingExplanation", "session",
        "isSyncEnabled", "needsMigration", "hasCompletedLocalSetup", "themeMode", "isAnalyticsEnabled",
        "isCrashlyticsEnabled", "localOrganizationDoesVerification", "hasSeenOnboarding", "hasCompletedFeatureTour",
        "hasSkippedFeatureTour", "lastConnectedNiimbotDevice", "lastSentFcmToken"};
    auto fields() const
    {
        return std::tie(deviceId, currentOrganizationId, currentUserId, currentUserEmail, currentUserName, locale,
                        itemsFilter, itemCreationState, printingFormatState, scannedItemsState, verificationState,
                        showSharedInstanceTypeView, showUniqueInstanceTypeView, seenPrintingExplanation, session,
                        isSyncEnabled, needsMigration, hasCompletedLocalSetup, themeMode, isAnalyticsEnabled,
                        isCrashlyticsEnabled, localOrganizationDoesVerification, hasSeenOnboarding,
                        hasCompletedFeatureTour, hasSkippedFeatureTour, lastConnectedNiimbotDevice, lastSentFcmToken);
    }

    friend bool operator==(const LocalSettings &a, const LocalSettings &b)
    {
        return &a == &b || a.fields() == b.fields();
    }
    friend std::size_t qHash(const LocalSettings &settings, std::size_t seed = 0)
    {
        return recordHashOf(settings, seed);
    }
    // The JSON object of every field in declaration order (the stored form is the box record).
    Json toJson() const { return recordJson(*this); }

    // "LocalSettings(deviceId: …, …)" for log lines. It carries no secret and no personal data:
    // the session's token is never shown; the e-mail address, the user's name, the session's IP
    // address and the push token show as "***" when present.
    QString toString() const;
};

} // namespace tovrik
