/*
 * Settings repository for tests that stores no settings. Most setters turn into a line of text in
 * one list, guarded by a mutex, and return a finished future; calls() hands that list to the test.
 * Getters return fixed answers, apart from the current user id, which the test sets directly.
 */
#pragma once

#include "tovrik/infrastructure/local_storage/local_settings_repository.h"
#include "foundation/futures.h"

#include <QMutex>
#include <QStringList>

#include <stdexcept>

namespace testsupport {

// Records the sync flags it is given; `failSyncEnabled` makes setSyncEnabled fail.
class FakeSettingsRepository final : public tovrik::LocalSettingsRepository {
public:
    // The failure arrives through the returned future, not as an exception thrown from the call.
    bool failSyncEnabled = false;
    std::optional<QString> currentUserId;

    QStringList calls() const
    {
        QMutexLocker lock(&m_mutex);
        // Returns a copy made under the lock, so later calls do not change the list a test is
        // looking at.
        return m_calls;
    }

    QFuture<void> setSyncEnabled(bool enabled) override
    {
        // Checked before recording, so a failed call leaves no entry in calls().
        if (failSyncEnabled)
            return foundation::failedFuture<void>(std::runtime_error("settings store failed"));
        // The argument becomes part of the entry, for example "setSyncEnabled(true)", so a test
        // can compare both values and order.
        return record(QStringLiteral("setSyncEnabled(%1)").arg(enabled ? "true" : "false"));
    }
    QFuture<void> setNeedsMigration(bool needsMigration) override
    {
        return record(QStringLiteral("setNeedsMigration(%1)").arg(needsMigration ? "true" : "false"));
    }

    QFuture<tovrik::LocalSettings> get() override { return QtFuture::makeReadyFuture(tovrik::LocalSettings()); }
    // Writes without an entry of their own are recorded as "other". An unexpected one therefore
    // still shows up when a test compares the whole list.
    QFuture<void> set(const tovrik::LocalSettings &) override { return unused(); }
    QFuture<void> update(std::function<tovrik::LocalSettings(const tovrik::LocalSettings &)>) override { return unused(); }
    foundation::Stream<tovrik::LocalSettings> watch() override { return {}; }
    foundation::Stream<std::optional<QString>> watchCurrentUserId() override { return {}; }
    // Stays false even after setSyncEnabled(true), since setters only record.
    bool getSyncEnabled() override { return false; }
    bool getCrashlyticsEnabled() override { return false; }
    bool getAnalyticsEnabled() override { return false; }
    // Follows the public field; setCurrentUserId() does not change it.
    std::optional<QString> getCurrentUserId() override { return currentUserId; }
    std::optional<QString> getCurrentUserName() override { return std::nullopt; }
    std::optional<QString> getCurrentOrganizationId() override { return std::nullopt; }
    std::optional<bool> getLocalOrganizationDoesVerification() override { return std::nullopt; }
    bool isLocalOnly() override { return true; }
    QFuture<void> setSession(const std::optional<tovrik::Session> &) override { return unused(); }
    QFuture<void> setCurrentUserId(const std::optional<QString> &) override { return unused(); }
    QFuture<void> setCurrentUserEmail(const std::optional<QString> &) override { return unused(); }
    QFuture<void> setCurrentUserName(const std::optional<QString> &) override { return unused(); }
    QFuture<void> setCurrentOrganizationId(const std::optional<QString> &) override { return unused(); }
    QFuture<void> setCurrentOrganizationIdWhenNotSet(const std::optional<QString> &) override { return unused(); }
    QFuture<void> setHasCompletedLocalSetup(bool) override { return unused(); }
    QFuture<void> setThemeMode(tovrik::AppThemeMode) override { return unused(); }
    QFuture<void> setLocale(const std::optional<QString> &) override { return unused(); }
    QFuture<void> setCrashlyticsEnabled(bool) override { return unused(); }
    QFuture<void> setLocalOrganizationDoesVerification(bool) override { return unused(); }
    QFuture<void> setShowSharedInstanceTypeView(tovrik::InstancesTypeViewMode) override { return unused(); }
    QFuture<void> setShowUniqueInstanceTypeView(tovrik::InstancesTypeViewMode) override { return unused(); }
    QFuture<void> reset() override { return unused(); }
    QFuture<void> clearLocalOrganizationSettings() override { return unused(); }

private:
    QFuture<void> record(const QString &call)
    {
        // QMutex is not recursive by default, so code that already holds the lock must not call
        // this.
        QMutexLocker lock(&m_mutex);
        m_calls.append(call);
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> unused() { return record(QStringLiteral("other")); }

    // Mutable because calls() is const and still has to lock.
    mutable QMutex m_mutex;
    QStringList m_calls;
};

} // namespace testsupport
