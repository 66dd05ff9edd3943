/*
 * Checks which settings changes make the providers build a new repository and which leave the old
 * one in place. One container runs through a chain of changes: locale, user, organisation, sync
 * and finally a schema refresh. After each change the pending events are drained and the pointers
 * read again, so the steps build on one another and their order matters.
 */
#include "tovrik/infrastructure/repositories/repository_providers.h"

#include "foundation/logging/logger.h"
#include "foundation/logging/logger_settings.h"
#include "support/event_loop.h"
#include "tovrik/domain/repositories/changelog_repository.h"
#include "tovrik/domain/repositories/items_repository.h"
#include "tovrik/domain/repositories/labels_repository.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/database/powersync/schema_refresh_trigger.h"
#include "tovrik/infrastructure/local_storage/local_settings.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/repositories/changelog_repository_impl.h"
#include "tovrik/infrastructure/repositories/items_repository_impl.h"

#include <gtest/gtest.h>

using namespace tovrik;

namespace {

// Settings held in memory, changed by the test.
class FixedSettings : public LocalSettingsN {
public:
    // Starts from default settings, so the test begins with no setting of its own applied.
    LocalSettings build(foundation::Ref &) override { return LocalSettings{}; }
};

TEST(RepositoryProviders, RebuildOnOrganisationSyncUserAndSchemaOnly)
{
    // No database is opened: the PowerSync instance is null, and the test looks only at pointers
    // and simple getters.
    foundation::LoggerSettings quiet;
    quiet.useConsoleLogs = false;
    foundation::ProviderContainer container({
        loggerProvider.overrideWithValue(std::make_shared<foundation::Logger>(quiet)),
        powerSyncInstanceProvider.overrideWithValue(nullptr),
        localSettingsNProvider.overrideWith([] { return std::make_unique<FixedSettings>(); }),
    });
    // The callbacks are empty because the test compares what read() returns, not what listeners
    // are told.
    auto subscription = container.listen(itemsRepositoryProvider, [](const ItemsRepositoryPtr &) {});
    auto labelsSubscription = container.listen(labelsRepositoryProvider, [](const LabelsRepositoryPtr &) {});
    auto changelogSubscription = container.listen(changelogRepositoryProvider, [](const ChangelogRepositoryPtr &) {});
    // Holding the pointer keeps the first repository alive, so a later one cannot reuse its
    // address and pass for the same object.
    const ItemsRepositoryPtr first = container.read(itemsRepositoryProvider);
    auto &settings = container.notifier(localSettingsNProvider);

    settings.update([](const LocalSettings &s) { return s.copyWith({.locale = QString("cs")}); });
    // Lets a rebuild that is waiting in the event loop happen before the comparison; otherwise an
    // unwanted one could go unseen.
    testsupport::drainEvents();
    EXPECT_EQ(container.read(itemsRepositoryProvider), first);

    const auto labelsBefore = container.read(labelsRepositoryProvider);
    const auto changelogBefore = container.read(changelogRepositoryProvider);
    settings.update([](const LocalSettings &s) { return s.copyWith({.currentUserId = QString("u1")}); });
    testsupport::drainEvents();
    const ItemsRepositoryPtr second = container.read(itemsRepositoryProvider);
    EXPECT_NE(second, first);
    EXPECT_EQ(container.read(labelsRepositoryProvider), labelsBefore); // labels carry no user
    EXPECT_EQ(container.read(changelogRepositoryProvider), changelogBefore); // nor do change entries

    settings.update([](const LocalSettings &s) { return s.copyWith({.currentOrganizationId = QString("o1")}); });
    testsupport::drainEvents();
    // The cast reaches organizationId() and isLocalOnly() on the implementation. It yields null
    // for another type, hence the assertion before use.
    const auto third = std::dynamic_pointer_cast<ItemsRepositoryImpl>(container.read(itemsRepositoryProvider));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->organizationId(), QString("o1"));
    // Choosing an organisation is not enough to leave local-only mode; that changes only with
    // isSyncEnabled below.
    EXPECT_TRUE(third->isLocalOnly());
    const auto changelog = std::dynamic_pointer_cast<ChangelogRepositoryImpl>(container.read(changelogRepositoryProvider));
    ASSERT_TRUE(changelog);
    EXPECT_EQ(changelog->organizationId(), QString("o1"));

    settings.update([](const LocalSettings &s) { return s.copyWith({.isSyncEnabled = true}); });
    testsupport::drainEvents();
    EXPECT_FALSE(std::dynamic_pointer_cast<ItemsRepositoryImpl>(container.read(itemsRepositoryProvider))->isLocalOnly());

    // Read again here because the sync change has already replaced the earlier repository; only
    // the refresh lies between this pointer and the next.
    const auto beforeRefresh = container.read(itemsRepositoryProvider);
    container.notifier(schemaRefreshTriggerProvider).refresh();
    testsupport::drainEvents();
    EXPECT_NE(container.read(itemsRepositoryProvider), beforeRefresh);
    EXPECT_NE(container.read(labelsRepositoryProvider), labelsBefore);
}

} // namespace
