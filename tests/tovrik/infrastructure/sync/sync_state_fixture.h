/*
 * Runs the notifier for a test and records the states it passes through. A test usually stores a
 * sign-in with signedIn() and then calls start(), which reads the settings, builds the container
 * around the inherited objects and subscribes; the values land in `seen`, and valueText() gives
 * the current one as text. Two kinds of time are in play: the fake clock moves when a test
 * advances `timers`, while settle() lets the real event loop run so that futures and backend
 * answers arrive.
 */
#pragma once

// The sync state notifier in a provider container of its own over the real settings, account
// repository and database, with timers on a fake clock and a seeded random source; the sync
// client is a scripted fake unless a test asks for the database's own.

#include "tovrik/application/services/sync_state_n.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/infrastructure/auth/auth_providers.h"
#include "tovrik/infrastructure/backend/backend_providers.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/database/powersync/sync_connection_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/logging/logging_providers.h"

#include "foundation/fake_timers.h"
#include "foundation/seeded_random_source.h"

#include "support/backend/account_fixture.h"

namespace testsupport {

using tovrik::LocalSettings;
using tovrik::Session;
using tovrik::SyncState;
using foundation::AsyncValue;

// The notifier in a container of its own over the real settings, account repository and
// database, a scripted sync client and timers on a fake clock.
class SyncStateNTest : public AccountFixture {
protected:
    // With `realSync` the database's own sync worker connects (over `extra`'s connector).
    void start(bool synced = false, bool realSync = false, std::vector<foundation::ProviderOverride> extra = {})
    {
        // A test that needs rows in place before the notifier runs opens the database itself
        // first; `synced` then has no effect.
        if (!database)
            openDatabase(synced);
        std::vector<foundation::ProviderOverride> overrides{
            tovrik::loggerProvider.overrideWithValue(logger),
            tovrik::localSettingsServiceProvider.overrideWithValue(settingsService),
            tovrik::localSettingsInitProvider.overrideWithValue(settingsService->getSettings()),
            tovrik::powerSyncInstanceProvider.overrideWithValue(database),
            tovrik::openapiClientProvider.overrideWithValue(openapi),
            tovrik::cookieHttpClientProvider.overrideWithValue(http),
            tovrik::timersProvider.overrideWithValue(std::static_pointer_cast<foundation::Timers>(timers)),
            tovrik::randomSourceProvider.overrideWithValue(std::static_pointer_cast<foundation::RandomSource>(random)),
        };
        // The fake keeps the names of the calls it gets in `calls`, which is what the tests
        // compare.
        if (!realSync)
            overrides.push_back(tovrik::syncConnectionProvider.overrideWithValue(std::static_pointer_cast<tovrik::SyncConnection>(sync)));
        overrides.insert(overrides.end(), extra.begin(), extra.end());
        container = std::make_unique<foundation::ProviderContainer>(overrides);
        // Firing at once puts the state at subscription first in `seen`, so the initial loading
        // value is not missed.
        subscription = container->listen(tovrik::syncStateNProvider, [this](const AsyncValue<SyncState> &value) { seen.append(value); },
                                         {.fireImmediately = true});
    }
    void TearDown() override
    {
        // Disconnecting comes first, while the container is still alive; a test that never opened
        // a database skips it.
        if (database)
            await(database->disconnect(), 15000);
        // The listener captures `this`, so it goes before the container, and the container goes
        // before the base teardown.
        subscription = {};
        container.reset();
        AccountFixture::TearDown();
    }
    // The predicate never holds, so the full 150 ms pass: time for a surplus call or request to
    // show up. Fake timers stand still meanwhile.
    void settle() { processEventsUntil([] { return false; }, 150); }
    std::optional<SyncState> value() const
    {
        // A reload that still carries the old state counts as loading here, so a state is returned
        // once its actions are through. After a failed first build the read itself throws.
        const auto current = container->read(tovrik::syncStateNProvider);
        return current.isLoading() || !current.hasValue() ? std::nullopt : std::optional<SyncState>(current.requireValue());
    }
    QString valueText() const { return value() ? toString(*value()) : QStringLiteral("loading"); }
    qsizetype sessionRequests() const { return backend.requests().to(QStringLiteral("/auth/get-session")).size(); }
    // `withSession` false leaves the user and organization ids stored without a session. An empty
    // `organization` string is a present value, unlike nullopt.
    void signedIn(bool syncEnabled, bool withSession, bool needsMigration = false, std::optional<QString> organization = QStringLiteral("org1"))
    {
        Session session;
        session.id = QStringLiteral("s1");
        session.userId = QStringLiteral("u1");
        session.token = QStringLiteral("session-secret");
        session.activeOrganizationId = organization;
        await(settings->update([&](const LocalSettings &s) {
            return s.copyWith({.currentOrganizationId = organization,
                               .currentUserId = QStringLiteral("u1"),
                               .session = withSession ? std::optional<Session>(session) : std::nullopt,
                               .isSyncEnabled = syncEnabled,
                               .needsMigration = needsMigration});
        }));
    }

    // Declared before `timers`, whose initializer takes it, so both share one time.
    std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>(foundation::DateTime::fromUtcParts(2026, 3, 10, 12));
    std::shared_ptr<foundation::FakeTimers> timers = std::make_shared<foundation::FakeTimers>(clock);
    std::shared_ptr<foundation::SeededRandomSource> random = std::make_shared<foundation::SeededRandomSource>(7);
    // Declared before `subscription`, so that even plain member destruction, which runs in reverse
    // order, drops the subscription first.
    std::unique_ptr<foundation::ProviderContainer> container;
    foundation::ProviderSubscription subscription;
    QList<AsyncValue<SyncState>> seen;
};


} // namespace testsupport
