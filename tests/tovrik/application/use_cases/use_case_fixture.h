#pragma once

#include "tovrik/application/services/changelog_tracker.h"
#include "tovrik/infrastructure/logging/logging_service_impl.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"
#include "tovrik/infrastructure/repositories/changelog_repository_impl.h"
#include "tovrik/infrastructure/repositories/organization_repository_impl.h"

#include "tovrik/infrastructure/local_storage/temporary_settings.h"
#include "tovrik/infrastructure/repositories/register_fixture.h"

#include "foundation/fake_clock.h"

namespace testsupport {

// One stored change entry as the tests look at it.
struct StoredEntry {
    QString elementId;
    QString modificationType;
    tovrik::ChangeData data;

    std::optional<QString> oldValue(const QString &key) const { return data.value(key).oldValue; }
    std::optional<QString> newValue(const QString &key) const { return data.value(key).newValue; }
};

// The register fixture with the real change tracker over the change table of the same database,
// reading the signed-in user "user-1" ("Ann") from real settings, which refuse a call off the main
// thread. The tracker runs on a fake clock, so only the tests decide when its merge window has passed.
class UseCaseFixture : public RegisterFixture {
protected:
    void SetUp() override
    {
        RegisterFixture::SetUp();
        loggingService = std::make_shared<LoggingServiceImpl>(logger);
        changelogs = std::make_shared<ChangelogRepositoryImpl>(appDatabase, orgId(), organizationRepository(), !syncEnabled(), logger, clock);
        settings = std::make_unique<TemporarySettings>(logger);
        await(settings->repository->setCurrentUserId(QStringLiteral("user-1")));
        await(settings->repository->setCurrentUserName(QStringLiteral("Ann")));
        tracker = ChangelogTracker::overSettings(changelogs, loggingService, settings->repository, clock);
        logger->clearHistory();
    }

    // The register fixture lets the database go once nothing else holds it; a use case that kept
    // it (a listener never released) fails here.
    void TearDown() override
    {
        tracker.reset();
        changelogs.reset();
        RegisterFixture::TearDown();
        settings.reset();
        EXPECT_EQ(database.use_count(), 1);
    }

    UseCaseLogger useCaseLogger() const { return UseCaseLogger(loggingService); }

    // The stored entries, oldest first.
    QList<StoredEntry> entries()
    {
        const auto rows = testsupport::await(database->getAll(
            QStringLiteral("SELECT elementId, modificationType, data FROM changelog ORDER BY createdAt, rowid")));
        QList<StoredEntry> result;
        for (const auto &row : rows) {
            const auto data = decodeChangeData(row["data"].toString());
            EXPECT_TRUE(data.isRight());
            result.append({row["elementId"].toString(), row["modificationType"].toString(), data.isRight() ? data.right() : ChangeData()});
        }
        return result;
    }

    // The entries once there are `count` of them (recordings are started, not awaited).
    QList<StoredEntry> awaitEntries(qsizetype count)
    {
        EXPECT_TRUE(processEventsUntil([&] { return entries().size() >= count; })) << "expected " << count << " entries";
        return entries();
    }

    // Whether the tracker was called since the last clearHistory: every tracking call logs its
    // first line before it answers, so a finished use case that started none leaves none.
    bool trackerCalled() const
    {
        for (const auto &record : logger->history())
            if (record.message.startsWith(QStringLiteral("Tracking ")))
                return true;
        return false;
    }

    QStringList logLines() const
    {
        QStringList lines;
        for (const auto &record : logger->history())
            lines.append(record.message);
        return lines;
    }

    std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>(DateTime::fromUtcParts(2026, 2, 1));
    LoggingServicePtr loggingService;
    std::shared_ptr<ChangelogRepositoryImpl> changelogs;
    std::unique_ptr<TemporarySettings> settings;
    ChangelogTrackerPtr tracker;
};

// Synced mode with an organisation that is not stored locally: every write is refused.
template <typename Base = UseCaseFixture>
class SyncedWithoutOrganization : public Base {
protected:
    bool syncEnabled() const override { return true; }
    QString orgId() const override { return QStringLiteral("org-1"); }
};

// Synced mode with the organisation stored: the repositories' organisation check is the real query,
// which settles on a database reader thread.
template <typename Base = UseCaseFixture>
class SyncedWithOrganization : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        this->sql(QStringLiteral("INSERT INTO organization (id, name) VALUES ('org-1', 'Org')"));
    }
    bool syncEnabled() const override { return true; }
    QString orgId() const override { return QStringLiteral("org-1"); }
    OrganizationRepositoryPtr organizationRepository() override
    {
        if (!m_organizations)
            m_organizations = std::make_shared<OrganizationRepositoryImpl>(this->database, this->logger);
        return m_organizations;
    }
    void TearDown() override
    {
        m_organizations.reset();
        Base::TearDown();
    }

private:
    OrganizationRepositoryPtr m_organizations;
};

} // namespace testsupport
