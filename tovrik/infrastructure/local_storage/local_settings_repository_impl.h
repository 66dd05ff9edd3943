#pragma once

#include "foundation/logging/logger.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository.h"
#include "tovrik/infrastructure/local_storage/local_settings_service.h"

namespace tovrik {

// The local settings repository over the settings service, logging every read of the sign-in
// state and every change to the application logger. It keeps no copy of the record.
//
// Each change reads the latest stored record when its turn comes (after every earlier change has
// been written), decides and logs there, and writes the changed copy; so changes started one
// after the other each build on what the earlier ones stored, and none is lost.
class LocalSettingsRepositoryImpl final : public LocalSettingsRepository {
public:
    LocalSettingsRepositoryImpl(LocalSettingsServicePtr service, foundation::LoggerPtr logger);

    QFuture<LocalSettings> get() override;
    QFuture<void> set(const LocalSettings &settings) override;
    QFuture<void> update(std::function<LocalSettings(const LocalSettings &)> change) override;
    foundation::Stream<LocalSettings> watch() override;
    foundation::Stream<std::optional<QString>> watchCurrentUserId() override;

    bool getSyncEnabled() override;
    bool getCrashlyticsEnabled() override;
    bool getAnalyticsEnabled() override;
    std::optional<QString> getCurrentUserId() override;
    std::optional<QString> getCurrentUserName() override;
    std::optional<QString> getCurrentOrganizationId() override;
    std::optional<bool> getLocalOrganizationDoesVerification() override;
    bool isLocalOnly() override;

    QFuture<void> setSession(const std::optional<Session> &session) override;
    QFuture<void> setCurrentUserId(const std::optional<QString> &userId) override;
    QFuture<void> setCurrentUserEmail(const std::optional<QString> &email) override;
    QFuture<void> setCurrentUserName(const std::optional<QString> &name) override;
    QFuture<void> setCurrentOrganizationId(const std::optional<QString> &organizationId) override;
    QFuture<void> setCurrentOrganizationIdWhenNotSet(const std::optional<QString> &organizationId) override;
    QFuture<void> setSyncEnabled(bool enabled) override;
    QFuture<void> setNeedsMigration(bool needsMigration) override;
    QFuture<void> setHasCompletedLocalSetup(bool completed) override;
    QFuture<void> setThemeMode(AppThemeMode mode) override;
    QFuture<void> setLocale(const std::optional<QString> &languageCode) override;
    QFuture<void> setCrashlyticsEnabled(bool enabled) override;
    QFuture<void> setLocalOrganizationDoesVerification(bool doesVerification) override;
    QFuture<void> setShowSharedInstanceTypeView(InstancesTypeViewMode mode) override;
    QFuture<void> setShowUniqueInstanceTypeView(InstancesTypeViewMode mode) override;

    QFuture<void> reset() override;
    QFuture<void> clearLocalOrganizationSettings() override;

private:
    using Change = std::function<std::optional<LocalSettings>(const LocalSettings &)>;
    // Queues the change; answers whether it wrote.
    QFuture<bool> change(Change change);
    // A setter that compares: when `same` holds for the stored record it logs `noChange` (debug),
    // else `changed` (info) and writes what `apply` makes of the record.
    QFuture<void> compared(std::function<bool(const LocalSettings &)> same,
                           std::function<QString(const LocalSettings &)> noChange,
                           std::function<QString(const LocalSettings &)> changed,
                           std::function<LocalSettings(const LocalSettings &)> apply);
    // A setter that always writes, logging `changed` (info) first.
    QFuture<void> always(std::function<QString(const LocalSettings &)> changed,
                         std::function<LocalSettings(const LocalSettings &)> apply);
    static Change resetChange(foundation::LoggerPtr logger);
    static void logGet(foundation::Logger &logger, const LocalSettings &settings);
    static void logSet(foundation::Logger &logger, const LocalSettings &settings);

    LocalSettingsServicePtr m_service;
    foundation::LoggerPtr m_logger;
};

} // namespace tovrik
