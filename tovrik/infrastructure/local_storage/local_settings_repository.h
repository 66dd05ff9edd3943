#pragma once

#include "foundation/stream.h"
#include "tovrik/infrastructure/local_storage/local_settings.h"

#include <QFuture>

#include <functional>
#include <memory>
#include <optional>

namespace tovrik {

// The one way to read, change and watch the local settings record. Every change replaces the
// whole record; the futures of changes complete when the record is taken in. A record the file
// system refuses to write still holds until the program ends and is told to the user apart from
// these futures; they fail only when the change cannot be made at all (the store closed).
class LocalSettingsRepository {
public:
    virtual ~LocalSettingsRepository() = default;

    virtual QFuture<LocalSettings> get() = 0;
    virtual QFuture<void> set(const LocalSettings &settings) = 0;
    // Reads the latest record and stores what `change` makes of it, as get() and set() would
    // (with their log lines), but without letting another change slip in between.
    virtual QFuture<void> update(std::function<LocalSettings(const LocalSettings &)> change) = 0;
    // The current record, then the record after every write.
    virtual foundation::Stream<LocalSettings> watch() = 0;
    // currentUserId of every record watch() emits (repeats included).
    virtual foundation::Stream<std::optional<QString>> watchCurrentUserId() = 0;

    virtual bool getSyncEnabled() = 0;
    virtual bool getCrashlyticsEnabled() = 0;
    virtual bool getAnalyticsEnabled() = 0;
    virtual std::optional<QString> getCurrentUserId() = 0;
    virtual std::optional<QString> getCurrentUserName() = 0;
    virtual std::optional<QString> getCurrentOrganizationId() = 0;
    virtual std::optional<bool> getLocalOrganizationDoesVerification() = 0;
    virtual bool isLocalOnly() = 0;

    virtual QFuture<void> setSession(const std::optional<Session> &session) = 0;
    virtual QFuture<void> setCurrentUserId(const std::optional<QString> &userId) = 0;
    virtual QFuture<void> setCurrentUserEmail(const std::optional<QString> &email) = 0;
    virtual QFuture<void> setCurrentUserName(const std::optional<QString> &name) = 0;
    // A changed organisation is stored, then reset() runs.
    virtual QFuture<void> setCurrentOrganizationId(const std::optional<QString> &organizationId) = 0;
    // Only when no organisation id (or the empty text) is stored.
    virtual QFuture<void> setCurrentOrganizationIdWhenNotSet(const std::optional<QString> &organizationId) = 0;
    virtual QFuture<void> setSyncEnabled(bool enabled) = 0;
    virtual QFuture<void> setNeedsMigration(bool needsMigration) = 0;
    virtual QFuture<void> setHasCompletedLocalSetup(bool completed) = 0;
    virtual QFuture<void> setThemeMode(AppThemeMode mode) = 0;
    // None follows the system language.
    virtual QFuture<void> setLocale(const std::optional<QString> &languageCode) = 0;
    virtual QFuture<void> setCrashlyticsEnabled(bool enabled) = 0;
    virtual QFuture<void> setLocalOrganizationDoesVerification(bool doesVerification) = 0;
    virtual QFuture<void> setShowSharedInstanceTypeView(InstancesTypeViewMode mode) = 0;
    virtual QFuture<void> setShowUniqueInstanceTypeView(InstancesTypeViewMode mode) = 0;

    // The five saved feature states back to their defaults (present, not absent).
    virtual QFuture<void> reset() = 0;
    // Forgets the local-only verification choice.
    virtual QFuture<void> clearLocalOrganizationSettings() = 0;
};

using LocalSettingsRepositoryPtr = std::shared_ptr<LocalSettingsRepository>;

} // namespace tovrik
