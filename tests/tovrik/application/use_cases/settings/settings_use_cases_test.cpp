/*
 * Exercises the use cases that change one field of the local settings each, through a real service
 * over a box in a temporary folder. A test calls start() first, which stores a record and builds
 * the container, then runs use cases taken from that container and checks the stored record, the
 * writes seen on the service's watch and the log lines. The log matters as much as the record,
 * because it shows whether a call wrote or found nothing to change. The later tests cover the
 * language change, which also loads texts, and the notifier that follows the stored record.
 */
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/logger_settings.h"
#include "tovrik/application/use_cases/settings/change_locale.h"
#include "tovrik/application/use_cases/settings/clear_scanned_items_state.h"
#include "tovrik/application/use_cases/settings/clear_verification_state.h"
#include "tovrik/application/use_cases/settings/save_item_creation_state.h"
#include "tovrik/application/use_cases/settings/set_seen_onboarding.h"
#include "tovrik/application/use_cases/settings/settings_use_case_providers.h"
#include "tovrik/application/use_cases/settings/update_items_filter.h"
#include "tovrik/application/use_cases/settings/update_scanned_items_state.h"
#include "tovrik/application/use_cases/settings/update_show_shared_instance_type_view.h"
#include "tovrik/application/use_cases/settings/update_show_unique_instance_type_view.h"
#include "tovrik/application/use_cases/settings/update_theme_mode.h"
#include "tovrik/application/use_cases/settings/update_verification_state.h"
#include "tovrik/core/unimplemented_error.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/infrastructure/local_storage/adapters/box_adapter_registrar.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_service.h"
#include "tovrik/infrastructure/logging/logging_providers.h"

#include "support/event_loop.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace tovrik;
using foundation::ProviderContainer;

namespace {

// Common beginning of the repository's log messages, so the expected lines below stay short.
const QString P = QStringLiteral("LocalSettingsRepository.");

// The settings wired as start-up wires them: a service over a box in a temporary folder, a quiet
// logger, and a container given both and the start-up record.
class SettingsUseCasesTest : public ::testing::Test {
protected:
    // Goes as far as a started service and leaves the container to start(), because the container
    // needs a start-up record that differs from test to test.
    SettingsUseCasesTest()
    {
        store->init(dir.path());
        BoxAdapterRegistrar::registerAdapters(*store);
        foundation::LoggerSettings quiet;
        // Only console output is switched off; the history is still kept, and takeLines() reads
        // it.
        quiet.useConsoleLogs = false;
        logger = std::make_shared<foundation::Logger>(quiet);
        service = std::make_shared<LocalSettingsService>(store, logger);
        testsupport::await(service->init());
    }

    // Stores `stored`, then makes the container with `startUp` as the start-up record.
    void start(const LocalSettings &stored, const LocalSettings &startUp)
    {
        // The two records may differ, which lets a test tell whether a value came from the store
        // or from the start-up record.
        testsupport::await(service->updateSettings(stored));
        container = std::make_unique<ProviderContainer>(std::vector<foundation::ProviderOverride>{
            loggerProvider.overrideWithValue(logger),
            localSettingsServiceProvider.overrideWithValue(service),
            localSettingsInitProvider.overrideWithValue(startUp),
        });
        // Drops what the set-up itself logged, so the first takeLines() holds only lines of the
        // calls under test.
        logger->clearHistory();
    }
    // The usual case, in which start-up read exactly what is stored. Without an argument both are
    // the default record.
    void start(const LocalSettings &stored = {}) { start(stored, stored); }

    QStringList takeLines()
    {
        // Gives each entry as its key and message, for example "debug:
        // LocalSettingsRepository.get()", and empties the history, so every call returns only what
        // was logged since the one before.
        QStringList out;
        for (const auto &r : logger->history())
            out << r.key + ": " + r.message;
        logger->clearHistory();
        return out;
    }

    // Every record stored from now on.
    std::shared_ptr<QList<LocalSettings>> watchWrites()
    {
        // Shared between the test and the listener, so the list stays valid for as long as either
        // one uses it.
        auto seen = std::make_shared<QList<LocalSettings>>();
        subscriptions.append(service->watchSettings().listen(&context, [seen](const LocalSettings &s) { seen->append(s); }));
        // The watch begins by delivering the current record. Draining lets that one arrive and
        // clear() drops it; otherwise a test expecting no writes would find one.
        testsupport::drainEvents();
        seen->clear();
        return seen;
    }

    // The use case type is deduced from the provider, so tests need not name it. start() must have
    // run, as there is no container before it.
    template <typename UseCase>
    std::shared_ptr<const UseCase> useCase(const foundation::Provider<std::shared_ptr<const UseCase>> &provider)
    {
        return container->read(provider);
    }

    // Members are destroyed in reverse order: the subscriptions go before the service they listen
    // to, and the folder goes last.
    QTemporaryDir dir;
    std::shared_ptr<BoxStore> store = std::make_shared<BoxStore>();
    foundation::LoggerPtr logger;
    std::shared_ptr<LocalSettingsService> service;
    std::unique_ptr<ProviderContainer> container;
    QObject context;
    QList<foundation::Subscription> subscriptions;
};

TEST_F(SettingsUseCasesTest, RecordReplacingUseCasesWriteEvenAnUnchangedValue)
{
    const ItemsFilter filter{.searchQuery = QStringLiteral("drill")};
    // Both values that the calls below will set are already stored, so neither call has anything
    // to change.
    start(LocalSettings{.currentUserId = QStringLiteral("u1"), .itemsFilter = filter, .hasSeenOnboarding = true});
    auto writes = watchWrites();

    testsupport::await(useCase(updateItemsFilterProvider)->call(filter));
    // The whole record is read and then written back. There is no comparison in between, hence a
    // set line and no "No change".
    EXPECT_EQ(takeLines(), (QStringList{"debug: " + P + "get()", "debug: " + P + "get: userId=u1, orgId=null, syncEnabled=false",
                                        "debug: " + P + "set(userId=u1, orgId=null)"}));
    testsupport::await(useCase(setSeenOnboardingProvider)->call());
    testsupport::drainEvents();
    // One write for each of the two calls, although the record stayed equal throughout.
    EXPECT_EQ(writes->size(), 2);
    EXPECT_EQ(service->getSettings().itemsFilter, filter);
}

TEST_F(SettingsUseCasesTest, EachUseCaseStoresItsField)
{
    start();
    const ItemCreationState creation{.count = 5};
    const ScannedItemsState tally{.scannedItems = OrderedMap<QString, int>{{"A", 2}}};
    const VerificationState round{.allItemIdsToVerify = {"A"}, .wasItemsDeleted = true};
    testsupport::await(useCase(saveItemCreationStateProvider)->call(creation));
    testsupport::await(useCase(updateScannedItemsStateProvider)->call(tally));
    testsupport::await(useCase(updateVerificationStateProvider)->call(round));
    // The default for the shared view is condensed, as the "No change" test below shows, so `all`
    // is a value that has to be stored to be seen.
    testsupport::await(useCase(updateShowSharedInstanceTypeViewProvider)->call(InstancesTypeViewMode::all));
    testsupport::await(useCase(updateShowUniqueInstanceTypeViewProvider)->call(InstancesTypeViewMode::all));
    testsupport::await(useCase(updateThemeModeProvider)->call(AppThemeMode::light));
    // Read once after all six calls, so a use case that overwrote the field of an earlier one
    // would show up here.
    const LocalSettings s = service->getSettings();
    EXPECT_EQ(s.itemCreationState, creation);
    EXPECT_EQ(s.scannedItemsState, tally);
    EXPECT_EQ(s.verificationState, round);
    EXPECT_EQ(s.showSharedInstanceTypeView, InstancesTypeViewMode::all);
    EXPECT_EQ(s.showUniqueInstanceTypeView, InstancesTypeViewMode::all);
    EXPECT_EQ(s.themeMode, AppThemeMode::light);

    // Clearing stores empty states, present rather than absent.
    testsupport::await(useCase(clearScannedItemsStateProvider)->call());
    testsupport::await(useCase(clearVerificationStateProvider)->call());
    // An optional holding an empty state is not equal to an empty optional, so this fails if
    // clearing removed the field.
    EXPECT_EQ(service->getSettings().scannedItemsState, std::optional<ScannedItemsState>(ScannedItemsState{}));
    EXPECT_EQ(service->getSettings().verificationState, std::optional<VerificationState>(VerificationState{}));
}

TEST_F(SettingsUseCasesTest, AnUnchangedThemeOrViewModeWritesNothing)
{
    // Only the theme is stored; the view mode is left at its default, which the second call then
    // repeats.
    start(LocalSettings{.themeMode = AppThemeMode::dark});
    auto writes = watchWrites();
    testsupport::await(useCase(updateThemeModeProvider)->call(AppThemeMode::dark));
    testsupport::await(useCase(updateShowSharedInstanceTypeViewProvider)->call(InstancesTypeViewMode::condensed));
    // A write reaches the watch through the event loop, so the list may be judged empty only after
    // draining.
    testsupport::drainEvents();
    EXPECT_TRUE(writes->isEmpty());
    EXPECT_EQ(takeLines(), (QStringList{"debug: " + P + "setThemeMode: No change",
                                        "debug: " + P + "setShowSharedInstanceTypeView: No change"}));
}

// Use cases started together each apply their one field to the latest record.
TEST_F(SettingsUseCasesTest, InterleavedUseCasesKeepEachOthersChanges)
{
    start();
    const ItemsFilter filter{.showAll = true};
    const ItemCreationState creation{.count = 2};
    // All five are started, in the order listed, before the first is awaited. If each wrote back a
    // record it had read at its start, the last one to finish would undo the others: the theme,
    // say, would be lost under the filter's copy.
    QList<QFuture<void>> runs{
        useCase(updateItemsFilterProvider)->call(filter),
        useCase(updateThemeModeProvider)->call(AppThemeMode::dark),
        useCase(saveItemCreationStateProvider)->call(creation),
        useCase(setSeenOnboardingProvider)->call(),
        useCase(clearScannedItemsStateProvider)->call(),
    };
    for (auto &run : runs)
        testsupport::await(run);
    // Compares the whole record, so this also checks that fields no use case touched kept their
    // defaults.
    EXPECT_EQ(service->getSettings(), (LocalSettings{.itemsFilter = filter,
                                                     .itemCreationState = creation,
                                                     .scannedItemsState = ScannedItemsState{},
                                                     .themeMode = AppThemeMode::dark,
                                                     .hasSeenOnboarding = true}));
}

TEST_F(SettingsUseCasesTest, ChangingTheLanguageLoadsItsTextsBeforeStoringTheChoice)
{
    start();
    TranslationsLoader loader;
    // Built by hand to get a loader of its own and a fixed device language. The device speaks
    // German here, so Czech can only come from the code passed to call().
    ChangeLocale changeLocale(container->read(localSettingsRepositoryProvider), [] { return QStringLiteral("de"); },
                              &loader);
    // Left unawaited on purpose: the two checks that follow look at the state between the start of
    // the call and its end.
    QFuture<void> czech = changeLocale.call(QStringLiteral("cs"));
    EXPECT_FALSE(loader.isLoaded(AppLocale::cs));
    EXPECT_EQ(service->getSettings().locale, std::nullopt) << "nothing is stored before the texts are ready";
    testsupport::await(czech);
    EXPECT_TRUE(loader.isLoaded(AppLocale::cs));
    EXPECT_EQ(service->getSettings().locale, "cs");
    // The line names the old and the new choice; null stands for no stored code.
    EXPECT_EQ(takeLines(), QStringList{"info: " + P + "setLocale: null -> cs"});

    // The same code again is recognised as no change and is not logged as a switch.
    testsupport::await(changeLocale.call(QStringLiteral("cs")));
    EXPECT_EQ(takeLines(), QStringList{"debug: " + P + "setLocale: No change"});

    // An unsupported code builds English and is stored as given.
    testsupport::await(changeLocale.call(QStringLiteral("de")));
    EXPECT_EQ(service->getSettings().locale, "de");
}

TEST_F(SettingsUseCasesTest, FollowingTheSystemBuildsTheDeviceLanguageAndStoresNoCode)
{
    // A stored code is needed at the start, so that going back to the system language is a real
    // change and the log shows "en -> system".
    start(LocalSettings{.locale = QStringLiteral("en")});
    TranslationsLoader czechDevice;
    // An absent code means following the system: the language is asked of the function given here
    // and only the loader sees it. The temporary use case lives until the await is over.
    testsupport::await(ChangeLocale(container->read(localSettingsRepositoryProvider), [] { return QStringLiteral("cs"); },
                                    &czechDevice)
                           .call(std::nullopt));
    EXPECT_TRUE(czechDevice.isLoaded(AppLocale::cs));
    EXPECT_EQ(service->getSettings().locale, std::nullopt);
    EXPECT_EQ(takeLines(), QStringList{"info: " + P + "setLocale: en -> system"});

    // A fresh loader, since the first one already holds Czech and could not show what this call
    // loaded.
    TranslationsLoader germanDevice;
    testsupport::await(ChangeLocale(container->read(localSettingsRepositoryProvider), [] { return QStringLiteral("de"); },
                                    &germanDevice)
                           .call(std::nullopt));
    EXPECT_FALSE(germanDevice.isLoaded(AppLocale::cs)) << "English was built";
    EXPECT_EQ(service->getSettings().locale, std::nullopt);
}

TEST_F(SettingsUseCasesTest, TheNotifierStartsFromTheStartUpRecordAndFollowsEveryWrite)
{
    const LocalSettings stored{.themeMode = AppThemeMode::dark};
    // The stored theme is dark and the start-up record is the default one, so the two sources can
    // be told apart.
    start(stored, LocalSettings{});
    QList<AppThemeMode> themes;
    // The listener is not called for the value it starts from; the first entry in `themes` comes
    // from the watch.
    auto themeSubscription = container->listen(
        localSettingsNProvider.select([](const LocalSettings &s) { return s.themeMode; }),
        [&themes](const AppThemeMode &mode) { themes.append(mode); });
    // Read before any event is processed, so the watch has had no chance to deliver.
    EXPECT_EQ(container->read(localSettingsNProvider), LocalSettings{}) << "the start-up record";
    testsupport::drainEvents();
    EXPECT_EQ(container->read(localSettingsNProvider), stored) << "the first record of the watch";
    EXPECT_EQ(themes, QList<AppThemeMode>{AppThemeMode::dark});

    // The result is thrown away; the call only empties the history before the next write.
    takeLines();
    testsupport::await(useCase(updateItemsFilterProvider)->call(ItemsFilter{}));
    testsupport::drainEvents();
    const LocalSettings withFilter = stored.copyWith({.itemsFilter = ItemsFilter{}});
    EXPECT_EQ(container->read(localSettingsNProvider), withFilter);
    EXPECT_EQ(takeLines().last(), "info: Local settings updated: " + withFilter.toString());
    EXPECT_EQ(themes.size(), 1) << "a selection hears only about its own field";

    // The record is now equal to the stored one, yet the write goes through, as the filter use
    // case does not compare.
    testsupport::await(useCase(updateItemsFilterProvider)->call(ItemsFilter{}));
    testsupport::drainEvents();
    EXPECT_EQ(takeLines().last(), "info: Local settings updated: " + withFilter.toString())
        << "an equal record is delivered and logged again";

    testsupport::await(useCase(updateThemeModeProvider)->call(AppThemeMode::light));
    testsupport::drainEvents();
    // Two entries after three more writes: the two filter writes did not reach the selection.
    EXPECT_EQ(themes, (QList<AppThemeMode>{AppThemeMode::dark, AppThemeMode::light}));
}

TEST_F(SettingsUseCasesTest, TheServiceAndStartUpRecordMustBeGivenByStartUp)
{
    // Only the logger is given, so the service and the start-up record fall back to their
    // providers' own bodies, which throw.
    ProviderContainer bare({loggerProvider.overrideWithValue(logger)});
    try {
        bare.read(localSettingsServiceProvider);
        FAIL() << "built a service of its own";
    } catch (const UnimplementedError &e) {
        EXPECT_EQ(e.message(), "LocalSettingsService must be overridden in main() with an initialized instance");
    }
    EXPECT_THROW(bare.read(localSettingsInitProvider), UnimplementedError);
    // A use case provider needs the missing settings further down, and the error passes up through
    // it with its type unchanged.
    EXPECT_THROW(bare.read(updateItemsFilterProvider), UnimplementedError);
}

} // namespace
