// The providers of the application layer that its headers declare, defined in one place: their recipes and
// the implementation headers they need are compiled once.

#include "tovrik/application/facades/feedback_providers.h"
#include "foundation/futures.h"
#include "foundation/on_settled.h"

#include <QPointer>

#include <atomic>
#include "tovrik/application/services/changelog_tracker.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/application/services/niimbot/connected_niimbot_device.h"
#include "tovrik/application/services/niimbot/device_discovery_orchestrator.h"
#include "tovrik/application/services/niimbot/niimbot_connection_state.h"
#include "tovrik/application/services/niimbot/niimbot_discovery_states.h"
#include "tovrik/application/services/niimbot/niimbot_printing_states.h"
#include "tovrik/application/services/organization_state_providers.h"
#include "tovrik/application/services/printing_format_state_notifier.h"
#include "tovrik/application/services/resolved_scanned_items_notifier.h"
#include "tovrik/application/services/scanned_items_notifier.h"
#include "tovrik/application/services/sync_state_n.h"
#include "tovrik/application/services/verification_resolved_items.h"
#include "tovrik/application/services/verification_state_notifier.h"
#include "tovrik/application/use_cases/account/account_use_case_providers.h"
#include "tovrik/application/use_cases/changelog/changelog_use_case_providers.h"
#include "tovrik/application/use_cases/export/export_use_case_providers.h"
#include "tovrik/application/use_cases/import/import_state_notifier.h"
#include "tovrik/application/use_cases/import/import_use_case_providers.h"
#include "tovrik/application/use_cases/item_ids/item_ids_use_case_providers.h"
#include "tovrik/application/use_cases/items/item_use_case_providers.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/application/use_cases/niimbot/niimbot_use_case_providers.h"
#include "tovrik/application/use_cases/organizations/organization_use_case_providers.h"
#include "tovrik/application/use_cases/printing/printing_use_case_providers.h"
#include "tovrik/application/use_cases/seed_data/seed_data_use_case_providers.h"
#include "tovrik/application/use_cases/settings/settings_use_case_providers.h"
#include "tovrik/application/use_cases/statistics/statistics_use_case_providers.h"

#include "tovrik/application/facades/audio_facade.h"
#include "tovrik/application/facades/haptics_facade.h"
#include "tovrik/application/facades/logout_facade.h"
#include "tovrik/application/services/pending_stores.h"
#include "tovrik/application/use_cases/account/email_code_use_cases.h"
#include "tovrik/application/use_cases/account/login_use_case.h"
#include "tovrik/application/use_cases/account/register_use_case.h"
#include "tovrik/application/use_cases/account/watch_current_session_use_case.h"
#include "tovrik/application/use_cases/account/watch_user_use_cases.h"
#include "tovrik/application/use_cases/changelog/watch_distinct_user_ids.h"
#include "tovrik/application/use_cases/export/export_data_to_zip.h"
#include "tovrik/application/use_cases/feedback/stop_audio.h"
#include "tovrik/application/use_cases/import/execute_import.h"
#include "tovrik/application/use_cases/import/parse_import_file.h"
#include "tovrik/application/use_cases/import/validate_import.h"
#include "tovrik/application/use_cases/item_ids/generate_item_ids.h"
#include "tovrik/application/use_cases/item_ids/generate_unique_item_ids_from_name.h"
#include "tovrik/application/use_cases/items/bulk_delete_items.h"
#include "tovrik/application/use_cases/items/bulk_update_items.h"
#include "tovrik/application/use_cases/items/create_item.h"
#include "tovrik/application/use_cases/items/create_items_from_creation_state.h"
#include "tovrik/application/use_cases/items/delete_item.h"
#include "tovrik/application/use_cases/items/update_item.h"
#include "tovrik/application/use_cases/items/watch_items.h"
#include "tovrik/application/use_cases/labels/bulk_set_item_tags.h"
#include "tovrik/application/use_cases/labels/create_label.h"
#include "tovrik/application/use_cases/labels/delete_label.h"
#include "tovrik/application/use_cases/labels/set_item_tags.h"
#include "tovrik/application/use_cases/labels/update_label.h"
#include "tovrik/application/use_cases/labels/validate_label_hierarchy.h"
#include "tovrik/application/use_cases/labels/watch_item_with_labels.h"
#include "tovrik/application/use_cases/labels/watch_items_with_labels.h"
#include "tovrik/application/use_cases/labels/watch_label.h"
#include "tovrik/application/use_cases/labels/watch_labels.h"
#include "tovrik/application/use_cases/niimbot/check_bluetooth_status.h"
#include "tovrik/application/use_cases/niimbot/connect_to_device.h"
#include "tovrik/application/use_cases/niimbot/disconnect_device.h"
#include "tovrik/application/use_cases/niimbot/print_niimbot_labels.h"
#include "tovrik/application/use_cases/niimbot/reset_niimbot_auto_reconnect.h"
#include "tovrik/application/use_cases/niimbot/save_last_connected_device.h"
#include "tovrik/application/use_cases/niimbot/scan_for_devices.h"
#include "tovrik/application/use_cases/organizations/organization_api_use_cases.h"
#include "tovrik/application/use_cases/organizations/organization_watch_use_cases.h"
#include "tovrik/application/use_cases/organizations/setup_organization_use_case.h"
#include "tovrik/application/use_cases/printing/save_printing_format_state.h"
#include "tovrik/application/use_cases/printing/track_printing.h"
#include "tovrik/application/use_cases/seed_data/seed_local_mode_labels_use_case.h"
#include "tovrik/application/use_cases/settings/change_locale.h"
#include "tovrik/application/use_cases/settings/clear_scanned_items_state.h"
#include "tovrik/application/use_cases/settings/clear_verification_state.h"
#include "tovrik/application/use_cases/settings/save_item_creation_state.h"
#include "tovrik/application/use_cases/settings/set_seen_onboarding.h"
#include "tovrik/application/use_cases/settings/update_items_filter.h"
#include "tovrik/application/use_cases/settings/update_scanned_items_state.h"
#include "tovrik/application/use_cases/settings/update_show_shared_instance_type_view.h"
#include "tovrik/application/use_cases/settings/update_show_unique_instance_type_view.h"
#include "tovrik/application/use_cases/settings/update_theme_mode.h"
#include "tovrik/application/use_cases/settings/update_verification_state.h"
#include "tovrik/application/use_cases/statistics/user_activity_stats_key.h"
#include "tovrik/application/use_cases/statistics/watch_activity_timeline.h"
#include "tovrik/application/use_cases/statistics/watch_cumulative_item_count.h"
#include "tovrik/application/use_cases/statistics/watch_expiration_timeline.h"
#include "tovrik/application/use_cases/statistics/watch_item_age_distribution.h"
#include "tovrik/application/use_cases/statistics/watch_location_distribution.h"
#include "tovrik/application/use_cases/statistics/watch_missing_labels_stats.h"
#include "tovrik/application/use_cases/statistics/watch_stock_level_distribution.h"
#include "tovrik/application/use_cases/statistics/watch_tag_distribution.h"
#include "tovrik/application/use_cases/statistics/watch_type_distribution.h"
#include "tovrik/application/use_cases/statistics/watch_user_activity_stats.h"
#include "tovrik/application/use_cases/statistics/watch_verification_timeline.h"
#include "tovrik/application/use_cases/use_case_logging.h"
#include "tovrik/core/delayer.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/core/ui_restart_hook.h"
#include "tovrik/core/unimplemented_error.h"
#include "tovrik/domain/changelog/changelog.h"
#include "tovrik/domain/errors/ble_error.h"
#include "tovrik/domain/repositories/auth_api_repository.h"
#include "tovrik/domain/repositories/changelog_repository.h"
#include "tovrik/domain/repositories/niimbot_repository.h"
#include "tovrik/domain/repositories/statistics_repository.h"
#include "tovrik/domain/services/sync_state_machine.h"
#include "tovrik/domain/states/niimbot_device.h"
#include "tovrik/domain/states/resolved_scanned_items.h"
#include "tovrik/domain/states/scanned_items_state.h"
#include "tovrik/domain/states/verification_state.h"
#include "tovrik/domain/statistics/date_boundaries.h"
#include "tovrik/domain/value/ordered_map.h"
#include "tovrik/domain/value/record.h"
#include "tovrik/infrastructure/auth/auth_providers.h"
#include "tovrik/infrastructure/auth/session_repository.h"
#include "tovrik/infrastructure/backend/backend_providers.h"
#include "tovrik/infrastructure/database/app_database_providers.h"
#include "tovrik/infrastructure/database/powersync/init_power_sync.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/database/powersync/sync_connection.h"
#include "tovrik/infrastructure/export/csv_export_service.h"
#include "tovrik/infrastructure/import/import_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/infrastructure/niimbot/niimbot_repository_provider.h"
#include "tovrik/infrastructure/platform/pdf_file_saver.h"
#include "tovrik/infrastructure/platform/pdf_file_saver_impl.h"
#include "tovrik/infrastructure/repositories/audio_player_repository_impl.h"
#include "tovrik/infrastructure/repositories/haptics_repository_impl.h"
#include "tovrik/infrastructure/repositories/items_repository_impl.h"
#include "tovrik/infrastructure/repositories/label_hierarchy_repository_impl.h"
#include "tovrik/infrastructure/repositories/labels_repository_impl.h"
#include "tovrik/infrastructure/repositories/organization_repository_impl.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"
#include "tovrik/infrastructure/repositories/statistics_repository_provider.h"

#include "foundation/clock.h"
#include "foundation/logging/logger.h"
#include "foundation/providers/async_value.h"
#include "foundation/providers/providers.h"
#include "foundation/random_source.h"
#include "foundation/timers.h"
#include "foundation/unit.h"

namespace tovrik {

namespace {

// The label printer's use cases, each made from the repository when first used and dropped when
// nothing uses it.
template <typename UseCase>
foundation::Provider<std::shared_ptr<const UseCase>> niimbotUseCaseProvider(const char *name)
{
    // The recipe runs when the provider is first read, not when this function is called; calling
    // it just describes the provider. Without keepAlive the use case is released once unwatched.
    // UseCase must be constructible from the repository pointer alone. A use case that needs more,
    // or that works on another repository, has to be written out as its own provider, as
    // saveLastConnectedDeviceProvider is.
    return foundation::Provider<std::shared_ptr<const UseCase>>(
        name, [](foundation::Ref &ref) { return std::make_shared<const UseCase>(ref.watch(niimbotRepositoryProvider)); },
        {.dependencies = {niimbotRepositoryProvider}});
}

// A provider of one settings use case made over the settings repository; released when unwatched.
template <typename UseCase>
foundation::Provider<std::shared_ptr<const UseCase>> settingsUseCaseProvider(const char *name)
{
    // Works like the printer helper above, but over the local settings. The name is a Latin-1
    // literal that the caller types by hand, so the compiler does not check that it matches the
    // variable it is assigned to. UseCase must be constructible from the settings repository
    // pointer alone.
    return foundation::Provider<std::shared_ptr<const UseCase>>(
        QString::fromLatin1(name),
        [](foundation::Ref &ref) {
            // The use case is const and shared, so watchers of one provider can hold the same
            // object; what changes lives in the repository behind it.
            return std::make_shared<const UseCase>(ref.watch(localSettingsRepositoryProvider));
        },
        {.dependencies = {localSettingsRepositoryProvider}});
}

// A statistics use case over the statistics repository and a new use-case logger.
template <typename UseCase>
std::shared_ptr<const UseCase> makeStatisticsUseCase(foundation::Ref &ref)
{
    // The logger comes from newUseCaseLogger(ref), so the recipe does not name the logging
    // provider. The statistics providers further down pass this function itself as their recipe,
    // and each lists statisticsRepositoryProvider and loggingServiceProvider as dependencies. A
    // further watch added here has to be added to those lists too.
    return std::make_shared<const UseCase>(ref.watch(statisticsRepositoryProvider), newUseCaseLogger(ref));
}

} // namespace

// Assembles the use case from repositories built on the spot instead of watching the application's
// repository providers. They share one database and one logger, and they live as long as the use
// case holds them. The function is passed as the recipe of seedLocalModeLabelsUseCaseProvider
// below, whose dependency list has to follow the watches made here.
SeedLocalModeLabelsUseCasePtr makeSeedLocalModeLabelsUseCase(foundation::Ref &ref)
{
    const PowerSyncDatabasePtr database = ref.watch(powerSyncInstanceProvider);
    const foundation::LoggerPtr logger = ref.watch(loggerProvider);
    // Made first because both the labels and the items repository below receive it; they share
    // this one object.
    const auto organizations = std::make_shared<OrganizationRepositoryImpl>(database, logger);
    // Handed to the items repository, which needs the label hierarchy besides the organizations.
    const auto hierarchy = std::make_shared<LabelHierarchyRepositoryImpl>(database, QString(), true, logger);
    // Arguments to a constructor may be evaluated in an unspecified order, so nothing here relies
    // on one repository being made before the other. What has to exist beforehand is held in the
    // named locals above.
    return std::make_shared<const SeedLocalModeLabelsUseCase>(
        std::make_shared<LabelsRepositoryImpl>(database, QString(), organizations, true, logger),
        std::make_shared<ItemsRepositoryImpl>(database, QString(), organizations, hierarchy, true, logger, FtsHelpers(),
                                              detail::watchCurrentUserId(ref)),
        ref.watch(localSettingsRepositoryProvider), UseCaseLogger(ref.watch(loggingServiceProvider)),
        ref.watch(appDatabaseProvider));
}

// A placeholder with no usable default: this layer knows the player's type, but the object has to
// come from an override. The provider is kept alive, so the player survives moments when nothing
// listens.
const foundation::Provider<AudioPlayerPtr> audioPlayerProvider(
    "audioPlayerProvider",
    [](foundation::Ref &) -> AudioPlayerPtr {
        // The throw happens when the provider is first read, not at program start, so a program or
        // test that never plays a sound can run without an override.
        throw UnimplementedError(QStringLiteral("The platform audio player must be overridden in main()"));
    },
    {.keepAlive = true});

// Follows the same pattern as the audio player: the type is declared here and the object arrives
// through an override. Reading hapticsRepositoryProvider, or anything built on it such as
// hapticsFacadeProvider, without the override ends in the throw below.
const foundation::Provider<VibrationServicePtr> vibrationServiceProvider(
    "vibrationServiceProvider",
    [](foundation::Ref &) -> VibrationServicePtr {
        throw UnimplementedError(QStringLiteral("The platform vibration service must be overridden in main()"));
    },
    {.keepAlive = true});

// Kept alive like the player it wraps, so the chain from player to repository stays in place
// between sounds. The play and stop use cases below are not kept alive and can be made again
// cheaply over the same repository.
const foundation::Provider<AudioPlayerRepositoryPtr> audioPlayerRepositoryProvider(
    "audioPlayerRepositoryProvider",
    [](foundation::Ref &ref) -> AudioPlayerRepositoryPtr {
        return std::make_shared<AudioPlayerRepositoryImpl>(ref.watch(audioPlayerProvider), ref.watch(loggerProvider));
    },
    {.keepAlive = true, .dependencies = {audioPlayerProvider, loggerProvider}});

// The counterpart of the audio repository for vibration, also kept alive. It takes the plain
// logger from loggerProvider, while the use cases above it wrap loggingServiceProvider in a
// UseCaseLogger.
const foundation::Provider<HapticsRepositoryPtr> hapticsRepositoryProvider(
    "hapticsRepositoryProvider",
    [](foundation::Ref &ref) -> HapticsRepositoryPtr {
        return std::make_shared<HapticsRepositoryImpl>(ref.watch(vibrationServiceProvider), ref.watch(loggerProvider));
    },
    {.keepAlive = true, .dependencies = {vibrationServiceProvider, loggerProvider}});

const foundation::Provider<std::shared_ptr<const PlayAudio>> playAudioProvider(
    "playAudioProvider",
    [](foundation::Ref &ref) {
        return std::make_shared<const PlayAudio>(ref.watch(audioPlayerRepositoryProvider),
                                                 UseCaseLogger(ref.watch(loggingServiceProvider)));
    },
    {.dependencies = {audioPlayerRepositoryProvider, loggingServiceProvider}});

// StopAudio takes no arguments, yet the recipe watches the repository and the logging service and
// drops the results. The watches tie this provider to the same two providers as playAudioProvider,
// and they match its dependency list.
const foundation::Provider<std::shared_ptr<const StopAudio>> stopAudioProvider(
    "stopAudioProvider",
    [](foundation::Ref &ref) {
        ref.watch(audioPlayerRepositoryProvider);
        ref.watch(loggingServiceProvider);
        return std::make_shared<const StopAudio>();
    },
    {.dependencies = {audioPlayerRepositoryProvider, loggingServiceProvider}});

const foundation::Provider<std::shared_ptr<const Vibrate>> vibrateProvider(
    "vibrateProvider",
    [](foundation::Ref &ref) {
        return std::make_shared<const Vibrate>(ref.watch(hapticsRepositoryProvider),
                                               UseCaseLogger(ref.watch(loggingServiceProvider)));
    },
    {.dependencies = {hapticsRepositoryProvider, loggingServiceProvider}});

// The facade receives the play use case. The stop use case is watched but not passed in.
const foundation::Provider<std::shared_ptr<const AudioFacade>> audioFacadeProvider(
    "audioFacadeProvider",
    [](foundation::Ref &ref) {
        // The result is dropped on purpose of the link alone: while the facade is in use,
        // stopAudioProvider is in use as well.
        ref.watch(stopAudioProvider);
        return std::make_shared<const AudioFacade>(ref.watch(playAudioProvider));
    },
    {.dependencies = {playAudioProvider, stopAudioProvider}});

// Completes the vibration chain: service, repository, use case, facade. Notifiers such as
// scannedItemsProvider list the facade, so the layers beneath it can be replaced without touching
// them.
const foundation::Provider<std::shared_ptr<const HapticsFacade>> hapticsFacadeProvider(
    "hapticsFacadeProvider",
    [](foundation::Ref &ref) { return std::make_shared<const HapticsFacade>(ref.watch(vibrateProvider)); },
    {.dependencies = {vibrateProvider}});

// The future is already finished and holds an empty optional, so a caller waiting on it goes on
// without delay. The recipe reads no other provider, which is why there is no dependency list.
const foundation::FutureProvider<std::optional<QString>> initializeNotificationsProvider(
    "initializeNotificationsProvider",
    [](foundation::Ref &) { return QtFuture::makeReadyFuture(std::optional<QString>()); });

// The tracker is built through a factory over the settings repository instead of a constructor
// call. The item and label use cases that change data receive this tracker, so their changes go
// through one place.
const foundation::Provider<ChangelogTrackerPtr> changelogTrackerProvider(
    "changelogTrackerProvider", [](foundation::Ref &ref) -> ChangelogTrackerPtr {
        return ChangelogTracker::overSettings(ref.watch(changelogRepositoryProvider), ref.watch(loggingServiceProvider),
                                              ref.watch(localSettingsRepositoryProvider));
    },
    {.dependencies = {changelogRepositoryProvider, loggingServiceProvider, localSettingsRepositoryProvider}});

// Kept alive, so the state about the connected printer outlasts the screens that show it. A
// NotifierProvider has no recipe here: the notifier class builds its own state, and the list names
// the providers it works with.
const foundation::NotifierProvider<ConnectedNiimbotDevice> connectedNiimbotDeviceProvider(
    "connectedNiimbotDeviceProvider",
    {.keepAlive = true, .dependencies = {niimbotRepositoryProvider, localSettingsRepositoryProvider, loggerProvider}});

// Lists the same three providers as connectedNiimbotDeviceProvider but is not kept alive, so
// discovery state goes when nothing watches it while the connection's state stays.
const foundation::NotifierProvider<DeviceDiscoveryOrchestrator> deviceDiscoveryOrchestratorProvider(
    "deviceDiscoveryOrchestratorProvider",
    {.dependencies = {niimbotRepositoryProvider, localSettingsRepositoryProvider, loggerProvider}});

// Kept alive like the connected device, so that the two can be read together at a later time
// without one of them having been dropped.
const foundation::NotifierProvider<NiimbotConnectionState> niimbotConnectionStateProvider(
    "niimbotConnectionStateProvider", {.keepAlive = true, .dependencies = {niimbotRepositoryProvider}});

// This notifier and the five after it declare neither dependencies nor keepAlive here: they are
// small pieces of state for discovery, connecting and printing. Code that needs such a value to
// last has to keep watching it.
const foundation::NotifierProvider<DiscoveredNiimbotDevices> discoveredNiimbotDevicesProvider("discoveredNiimbotDevicesProvider");

const foundation::NotifierProvider<AllDiscoveredBleDevices> allDiscoveredBleDevicesProvider("allDiscoveredBleDevicesProvider");

const foundation::NotifierProvider<NiimbotScanningState> niimbotScanningStateProvider("niimbotScanningStateProvider");

const foundation::NotifierProvider<ConnectingDeviceId> connectingDeviceIdProvider("connectingDeviceIdProvider");

const foundation::NotifierProvider<NiimbotPrintingState> niimbotPrintingStateProvider("niimbotPrintingStateProvider");

const foundation::NotifierProvider<NiimbotPrintingProgressState> niimbotPrintingProgressStateProvider(
    "niimbotPrintingProgressStateProvider");

// The recipe is a free function given by address, so the rule itself can be tested and changed
// where it is defined. The list has to follow what that function watches: the settings and the
// current organization id.
const foundation::Provider<bool> hasValidOrganizationProvider("hasValidOrganizationProvider", &hasValidOrganization,
                                                              {.dependencies = {localSettingsNProvider, currentOrganizationIdProvider}});

// watchOrganizationCallProvider is a family, and the list names the family as a whole, not the
// stream of one organization. Which organization is followed is settled by the notifier at run
// time.
const foundation::NotifierProvider<ActiveOrganizationNotifier> activeOrganizationProvider(
    "activeOrganizationProvider", {.dependencies = {localSettingsNProvider, watchOrganizationCallProvider}});

// Reading and saving take two routes: the state comes from localSettingsNProvider, and changes go
// out through savePrintingFormatStateProvider, defined further down.
const foundation::NotifierProvider<PrintingFormatStateNotifier> printingFormatStateProvider(
    "printingFormatStateProvider", {.dependencies = {localSettingsNProvider, savePrintingFormatStateProvider}});

// Sits on top of scannedItemsProvider: the scanned state on one side and the stream of items with
// their labels on the other are joined here. The dependency runs one way; scannedItemsProvider
// does not list this provider, so there is no cycle.
const foundation::NotifierProvider<ResolvedScannedItemsNotifier> resolvedScannedItemsProvider(
    "resolvedScannedItemsProvider",
    {.dependencies = {scannedItemsProvider, watchItemsWithLabelsCallProvider, loggingServiceProvider, audioFacadeProvider}});

// Holds the scanning state, with one use case for saving it and another for clearing it. The list
// also has sound, vibration and a throttler, so a test can replace these and run without a device
// or real waiting.
const foundation::NotifierProvider<ScannedItemsNotifier> scannedItemsProvider(
    "scannedItemsProvider",
    {.dependencies = {localSettingsNProvider, updateScannedItemsStateProvider, clearScannedItemsStateProvider, loggingServiceProvider,
                      audioFacadeProvider, hapticsFacadeProvider, throttlerProvider}});

// The state machine is returned by value and kept alive, so its state is not started afresh
// whenever the last watcher leaves.
const foundation::Provider<SyncStateMachine> syncStateMachineProvider(
    "syncStateMachineProvider", [](foundation::Ref &) { return SyncStateMachine(); }, {.keepAlive = true});

// A plain provider that returns an AsyncValue: it computes its result from what the item stream
// currently holds, which may still be loading or have failed. It derives from
// verificationStateProvider and has no state of its own to keep in step.
const foundation::Provider<foundation::AsyncValue<VerificationResolvedItemsView>> verificationResolvedItemsProvider(
    "verificationResolvedItemsProvider", resolveVerificationItems, {.dependencies = {verificationStateProvider, watchItemsWithLabelsCallProvider}});

// Uses the same two inputs as verificationResolvedItemsProvider, so both views describe the same
// verification state and the same item stream. A change to how the items are filtered in one of
// them probably concerns the other.
const foundation::Provider<foundation::AsyncValue<OrderedSet<QString>>> verificationDeletedItemsProvider(
    "verificationDeletedItemsProvider", findVerificationDeletedItems,
    {.dependencies = {verificationStateProvider, watchItemsWithLabelsCallProvider}});

// Unlike the two derived views above, this notifier lists watchItemsWithLabelsProvider, the use
// case, and not its stream provider. Since it lists neither view, the graph stays free of cycles.
// The clock is a dependency, so times can be fixed in tests.
const foundation::NotifierProvider<VerificationStateNotifier> verificationStateProvider(
    "verificationStateProvider",
    {.dependencies = {localSettingsNProvider, updateVerificationStateProvider, clearVerificationStateProvider, watchItemsWithLabelsProvider,
                      updateItemProvider, loggingServiceProvider, audioFacadeProvider, hapticsFacadeProvider, clockProvider}});

// Takes the API, the session side through the auth manager, and the settings. It is handed the
// logging service itself, while many use cases here get a logger made by newUseCaseLogger.
const foundation::Provider<std::shared_ptr<const LoginUseCase>> loginUseCaseProvider(
    "loginUseCaseProvider",
    [](foundation::Ref &ref) {
        return std::make_shared<const LoginUseCase>(ref.watch(authApiRepositoryProvider), ref.watch(authManagerProvider),
                                                    ref.watch(localSettingsRepositoryProvider), ref.watch(loggingServiceProvider));
    },
    {.dependencies = {authApiRepositoryProvider, authManagerProvider, localSettingsRepositoryProvider, loggingServiceProvider}});

// Same parts as login, but without the logging service, so the constructor call and the list are
// one entry shorter.
const foundation::Provider<std::shared_ptr<const RegisterUseCase>> registerUseCaseProvider(
    "registerUseCaseProvider",
    [](foundation::Ref &ref) {
        return std::make_shared<const RegisterUseCase>(ref.watch(authApiRepositoryProvider), ref.watch(authManagerProvider),
                                                       ref.watch(localSettingsRepositoryProvider));
    },
    {.dependencies = {authApiRepositoryProvider, authManagerProvider, localSettingsRepositoryProvider}});

// The one-time-code and password use cases that follow need nothing but the auth API. They are
// separate providers so that each screen builds, and each test replaces, the one step it uses.
const foundation::Provider<std::shared_ptr<const SendVerificationOtpUseCase>> sendVerificationOtpUseCaseProvider(
    "sendVerificationOtpUseCaseProvider",
    [](foundation::Ref &ref) { return std::make_shared<const SendVerificationOtpUseCase>(ref.watch(authApiRepositoryProvider)); },
    {.dependencies = {authApiRepositoryProvider}});

const foundation::Provider<std::shared_ptr<const VerifyEmailOtpUseCase>> verifyEmailOtpUseCaseProvider(
    "verifyEmailOtpUseCaseProvider",
    [](foundation::Ref &ref) { return std::make_shared<const VerifyEmailOtpUseCase>(ref.watch(authApiRepositoryProvider)); },
    {.dependencies = {authApiRepositoryProvider}});

const foundation::Provider<std::shared_ptr<const RequestPasswordResetOtpUseCase>> requestPasswordResetOtpUseCaseProvider(
    "requestPasswordResetOtpUseCaseProvider",
    [](foundation::Ref &ref) { return std::make_shared<const RequestPasswordResetOtpUseCase>(ref.watch(authApiRepositoryProvider)); },
    {.dependencies = {authApiRepositoryProvider}});

const foundation::Provider<std::shared_ptr<const ResetPasswordOtpUseCase>> resetPasswordOtpUseCaseProvider(
    "resetPasswordOtpUseCaseProvider",
    [](foundation::Ref &ref) { return std::make_shared<const ResetPasswordOtpUseCase>(ref.watch(authApiRepositoryProvider)); },
    {.dependencies = {authApiRepositoryProvider}});

// The provider is named after the use case, whereas the class it makes is GetSession. It asks the
// API once per call; to follow changes of the session use watchCurrentSessionProvider.
const foundation::Provider<std::shared_ptr<const GetSession>> getSessionUseCaseProvider(
    "getSessionUseCaseProvider",
    [](foundation::Ref &ref) { return std::make_shared<const GetSession>(ref.watch(authApiRepositoryProvider)); },
    {.dependencies = {authApiRepositoryProvider}});

// The use case is a temporary that is gone as soon as call() returns, so the stream can lean on
// the repository but not on the use case object. The repository pointer is dereferenced straight
// away and must not be null.
const foundation::StreamProvider<std::optional<Session>> watchCurrentSessionProvider(
    "watchCurrentSessionProvider",
    [](foundation::Ref &ref) { return WatchCurrentSessionUseCase().call(*ref.watch(sessionRepositoryProvider)); },
    {.dependencies = {sessionRepositoryProvider}});

// Needs the settings besides the user repository, unlike watchUserByIdProvider, where the caller
// supplies the id.
const foundation::Provider<std::shared_ptr<const WatchCurrentUserUseCase>> watchCurrentUserUseCaseProvider(
    "watchCurrentUserUseCaseProvider",
    [](foundation::Ref &ref) {
        return std::make_shared<const WatchCurrentUserUseCase>(ref.watch(userRepositoryProvider), ref.watch(localSettingsRepositoryProvider));
    },
    {.dependencies = {userRepositoryProvider, localSettingsRepositoryProvider}});

const foundation::Provider<std::shared_ptr<const WatchUserById>> watchUserByIdUseCaseProvider(
    "watchUserByIdUseCaseProvider",
    [](foundation::Ref &ref) { return std::make_shared<const WatchUserById>(ref.watch(userRepositoryProvider)); },
    {.dependencies = {userRepositoryProvider}});

// A family: the user id is the key, so two screens that watch the same id share one provider
// entry, and different ids have separate streams. The value is optional, so a watcher has to
// handle an id without a user.
const foundation::StreamFamilyProvider<std::optional<User>, QString> watchUserByIdProvider(
    "watchUserByIdProvider", [](foundation::Ref &ref, const QString &userId) { return ref.watch(watchUserByIdUseCaseProvider)->call(userId); },
    {.dependencies = {watchUserByIdUseCaseProvider}});

// Turns the stream of the current user into a yes or no, one output for each user value that
// arrives.
const foundation::StreamProvider<bool> isCurrentUserEmailVerifiedProvider(
    "isCurrentUserEmailVerifiedProvider",
    [](foundation::Ref &ref) {
        return ref.watch(watchCurrentUserUseCaseProvider)->call().map([](const std::optional<User> &user) {
            // A missing user counts as verified, so nobody is asked to confirm an address while no
            // user is loaded. No user gives true, a verified user true, an unverified user false.
            // The null test has to come first, as the member access needs a value.
            return !user || user->emailVerified;
        });
    },
    {.dependencies = {watchCurrentUserUseCaseProvider}});

// Builds the logout facade from the API, the auth manager, a function that resets providers and
// the hook that restarts the UI. The reset is passed as a function because it must run during the
// logout, long after this recipe has finished.
const foundation::Provider<std::shared_ptr<const LogoutFacade>> logoutUseCaseProvider(
    "logoutUseCaseProvider",
    [](foundation::Ref &ref) {
        // The container is taken by address instead of the ref, because ref serves this run of the
        // recipe while the reset runs later. The container therefore has to outlive the facade.
        foundation::ProviderContainer *container = &ref.container();
        const auto resetProviders = [container] {
            // Invalidating drops the cached values, so the settings, the organization id and the
            // database are made anew on the next read. The three are reached through the container
            // and not watched, which is why they are absent from the dependency list. State that
            // belongs to one account and is held in another long-lived provider would need its own
            // line here.
            container->invalidate(localSettingsNProvider);
            container->invalidate(currentOrganizationIdProvider);
            container->invalidate(appDatabaseProvider);
        };
        return std::make_shared<const LogoutFacade>(ref.watch(authApiRepositoryProvider), ref.watch(authManagerProvider), resetProviders,
                                                    ref.watch(uiRestartHookProvider));
    },
    {.dependencies = {authApiRepositoryProvider, authManagerProvider, uiRestartHookProvider}});

// Shows the pairing used for many reads below: one provider makes the use case, and a second one,
// here watchDistinctUserIdsCallProvider, runs it and exposes the stream. Tests can replace either
// half.
const foundation::Provider<std::shared_ptr<const WatchDistinctUserIds>> watchDistinctUserIdsUseCaseProvider(
    "watchDistinctUserIdsUseCaseProvider",
    [](foundation::Ref &ref) { return std::make_shared<const WatchDistinctUserIds>(ref.watch(changelogRepositoryProvider)); },
    {.dependencies = {changelogRepositoryProvider}});

const foundation::StreamProvider<QStringList> watchDistinctUserIdsCallProvider(
    "watchDistinctUserIdsCallProvider", [](foundation::Ref &ref) { return ref.watch(watchDistinctUserIdsUseCaseProvider)->call(); },
    {.dependencies = {watchDistinctUserIdsUseCaseProvider}});

// Reads the changelog of the organization given as key instead of the one behind
// changelogRepositoryProvider, so it needs no switch of the current organization.
const foundation::StreamFamilyProvider<QStringList, QString> watchOrganizationDistinctUserIdsProvider(
    "watchOrganizationDistinctUserIdsProvider",
    [](foundation::Ref &ref, const QString &organizationId) {
        // The use case is made for this one call and is not shared through a provider, since its
        // repository differs for each key. As a temporary it is gone when the recipe returns; the
        // stream it gave stays.
        return WatchDistinctUserIds(ref.watch(organizationChangelogRepositoryProvider(organizationId))).call();
    },
    {.dependencies = {organizationChangelogRepositoryProvider}});

// Gathers the repositories that an export reads. The organization id is watched here and passed on
// as it was when the recipe ran, so a switch of organization takes effect through a newly built
// use case, not in one already held.
const foundation::Provider<std::shared_ptr<const ExportDataToZip>> exportDataToZipProvider(
    "exportDataToZipProvider",
    [](foundation::Ref &ref) {
        // The repositories are passed in a struct with named fields, which keeps six pointers from
        // being mixed up. C++ requires designated initializers in the order in which the struct
        // declares its fields, so a new field has to go in at its declared place.
        return std::make_shared<const ExportDataToZip>(
            std::make_shared<const CsvExportService>(),
            ExportDataToZip::Repositories{
                .organizations = ref.watch(organizationRepositoryProvider),
                .items = ref.watch(itemsRepositoryProvider),
                .labels = ref.watch(labelsRepositoryProvider),
                .changelogs = ref.watch(changelogRepositoryProvider),
                .itemLabels = ref.watch(itemsLabelsRepositoryProvider),
                .members = ref.watch(memberUserRepositoryProvider),
            },
            ref.watch(currentOrganizationIdProvider), newUseCaseLogger(ref));
    },
    {.dependencies = {organizationRepositoryProvider, itemsRepositoryProvider, labelsRepositoryProvider, changelogRepositoryProvider,
                      itemsLabelsRepositoryProvider, memberUserRepositoryProvider, currentOrganizationIdProvider, loggingServiceProvider}});

// Lists the three steps of an import as separate use cases: parse the file, validate what was
// read, execute the result. The notifier holds the state between them, so a screen watches this
// provider and not the single steps.
const foundation::NotifierProvider<ImportStateNotifier> importStateProvider(
    "importStateProvider", {.dependencies = {parseImportFileProvider, validateImportProvider, executeImportProvider}});

// This and the next two providers share importRepositoryImplProvider, so the three steps work on
// the same repository. Each gets a logger of its own from newUseCaseLogger, which is why
// loggingServiceProvider is listed though the recipe does not name it.
const foundation::Provider<std::shared_ptr<const ParseImportFile>> parseImportFileProvider(
    "parseImportFileProvider",
    [](foundation::Ref &ref) { return std::make_shared<const ParseImportFile>(ref.watch(importRepositoryImplProvider), newUseCaseLogger(ref)); },
    {.dependencies = {importRepositoryImplProvider, loggingServiceProvider}});

const foundation::Provider<std::shared_ptr<const ValidateImport>> validateImportProvider(
    "validateImportProvider",
    [](foundation::Ref &ref) { return std::make_shared<const ValidateImport>(ref.watch(importRepositoryImplProvider), newUseCaseLogger(ref)); },
    {.dependencies = {importRepositoryImplProvider, loggingServiceProvider}});

// Defined after importStateProvider, which lists it. That is possible because the variables are
// already declared in the headers included above.
const foundation::Provider<std::shared_ptr<const ExecuteImport>> executeImportProvider(
    "executeImportProvider",
    [](foundation::Ref &ref) { return std::make_shared<const ExecuteImport>(ref.watch(importRepositoryImplProvider), newUseCaseLogger(ref)); },
    {.dependencies = {importRepositoryImplProvider, loggingServiceProvider}});

// Works from a name, in contrast to generateItemIdsProvider below. Both use the same id
// repository, and both receive the logging service itself instead of a use-case logger.
const foundation::Provider<std::shared_ptr<const GenerateUniqueItemIdsFromName>> generateUniqueItemIdsFromNameProvider(
    "generateUniqueItemIdsFromNameProvider", [](foundation::Ref &ref) {
        return std::make_shared<const GenerateUniqueItemIdsFromName>(ref.watch(itemIdGenerationRepositoryProvider),
                                                                     ref.watch(loggingServiceProvider));
    },
    {.dependencies = {itemIdGenerationRepositoryProvider, loggingServiceProvider}});

const foundation::Provider<std::shared_ptr<const GenerateItemIds>> generateItemIdsProvider(
    "generateItemIdsProvider", [](foundation::Ref &ref) {
        return std::make_shared<const GenerateItemIds>(ref.watch(itemIdGenerationRepositoryProvider), ref.watch(loggingServiceProvider));
    },
    {.dependencies = {itemIdGenerationRepositoryProvider, loggingServiceProvider}});

// The recipe makes the use case; watchItemsCallProvider runs it with a filter. The logger comes
// from newUseCaseLogger, hence the second dependency.
const foundation::Provider<std::shared_ptr<const WatchItems>> watchItemsProvider(
    "watchItemsProvider",
    [](foundation::Ref &ref) { return std::make_shared<const WatchItems>(ref.watch(itemsRepositoryProvider), newUseCaseLogger(ref)); },
    {.dependencies = {itemsRepositoryProvider, loggingServiceProvider}});

// Needs one thing more than updating or deleting does: the id of the user who creates the item.
const foundation::Provider<std::shared_ptr<const CreateItem>> createItemProvider(
    "createItemProvider", [](foundation::Ref &ref) {
        const LocalSettingsRepositoryPtr settings = ref.watch(localSettingsRepositoryProvider);
        // The user id is passed as a function, so it is read from the settings each time an item
        // is created and not once when the provider is built. After a change of user, the same
        // CreateItem object gives the new id. The lambda holds the settings pointer itself and
        // does not use ref, which serves the recipe only.
        return std::make_shared<const CreateItem>(ref.watch(itemsRepositoryProvider), ref.watch(changelogTrackerProvider), newUseCaseLogger(ref),
                                                  [settings] { return settings->getCurrentUserId(); });
    },
    {.dependencies = {itemsRepositoryProvider, changelogTrackerProvider, loggingServiceProvider, localSettingsRepositoryProvider}});

// Goes through the repository that joins items and labels, unlike createItemProvider, which uses
// the items repository.
const foundation::Provider<std::shared_ptr<const CreateItemsFromCreationState>> createItemsFromCreationStateProvider(
    "createItemsFromCreationStateProvider", [](foundation::Ref &ref) {
        // The form validates on the screens' clock; the items are made on the same one.
        return std::make_shared<const CreateItemsFromCreationState>(ref.watch(itemsLabelsRepositoryProvider), ref.watch(changelogTrackerProvider),
                                                                    ref.watch(clockProvider));
    },
    {.dependencies = {itemsLabelsRepositoryProvider, changelogTrackerProvider, clockProvider}});

// The changelog tracker is passed next to the repository, so the use case can both store the
// change and record it. The same pair appears in the delete and bulk use cases below.
const foundation::Provider<std::shared_ptr<const UpdateItem>> updateItemProvider(
    "updateItemProvider", [](foundation::Ref &ref) {
        return std::make_shared<const UpdateItem>(ref.watch(itemsRepositoryProvider), ref.watch(changelogTrackerProvider), newUseCaseLogger(ref));
    },
    {.dependencies = {itemsRepositoryProvider, changelogTrackerProvider, loggingServiceProvider}});

// Takes the items-labels repository as well, which updateItemProvider does without.
const foundation::Provider<std::shared_ptr<const DeleteItem>> deleteItemProvider(
    "deleteItemProvider", [](foundation::Ref &ref) {
        return std::make_shared<const DeleteItem>(ref.watch(itemsRepositoryProvider), ref.watch(itemsLabelsRepositoryProvider),
                                                  ref.watch(changelogTrackerProvider), newUseCaseLogger(ref));
    },
    {.dependencies = {itemsRepositoryProvider, itemsLabelsRepositoryProvider, changelogTrackerProvider, loggingServiceProvider}});

// A single use case for many items, built from the same three parts as updateItemProvider. Callers
// with a list should use this one and not loop over the single update.
const foundation::Provider<std::shared_ptr<const BulkUpdateItems>> bulkUpdateItemsProvider(
    "bulkUpdateItemsProvider", [](foundation::Ref &ref) {
        return std::make_shared<const BulkUpdateItems>(ref.watch(itemsRepositoryProvider), ref.watch(changelogTrackerProvider),
                                                       newUseCaseLogger(ref));
    },
    {.dependencies = {itemsRepositoryProvider, changelogTrackerProvider, loggingServiceProvider}});

// Unlike deleteItemProvider it is not given the items-labels repository, so the two deletions do
// not have the same means; keep that in mind when changing what a deletion touches.
const foundation::Provider<std::shared_ptr<const BulkDeleteItems>> bulkDeleteItemsProvider(
    "bulkDeleteItemsProvider", [](foundation::Ref &ref) {
        return std::make_shared<const BulkDeleteItems>(ref.watch(itemsRepositoryProvider), ref.watch(changelogTrackerProvider),
                                                       newUseCaseLogger(ref));
    },
    {.dependencies = {itemsRepositoryProvider, changelogTrackerProvider, loggingServiceProvider}});

// The filter is the key of the family, so each distinct filter has its own stream. An absent
// filter is a key like the others and is passed on to call() unchanged.
const WatchItemsCallFamily watchItemsCallProvider(
    "watchItemsCallProvider",
    [](foundation::Ref &ref, const std::optional<ItemsFilter> &filter) { return ref.watch(watchItemsProvider)->call(filter); },
    {.dependencies = {watchItemsProvider}});

// Watching labels takes the repository alone; the label use cases that write, further down, add
// the changelog tracker and a logger.
const foundation::Provider<std::shared_ptr<const WatchLabels>> watchLabelsProvider(
    "watchLabelsProvider", [](foundation::Ref &ref) { return std::make_shared<const WatchLabels>(ref.watch(labelsRepositoryProvider)); },
    {.dependencies = {labelsRepositoryProvider}});

// Follows one label by id, where watchLabelsProvider follows a filtered list. The names differ by
// a single letter, so check which of the two a caller needs.
const foundation::Provider<std::shared_ptr<const WatchLabel>> watchLabelProvider(
    "watchLabelProvider", [](foundation::Ref &ref) { return std::make_shared<const WatchLabel>(ref.watch(labelsRepositoryProvider)); },
    {.dependencies = {labelsRepositoryProvider}});

// The three label writers, create, update and delete, have the same parts: labels repository,
// changelog tracker, logger. A new requirement for one often has to be wired in the same way for
// the others, in the recipe and in the list.
const foundation::Provider<std::shared_ptr<const CreateLabel>> createLabelProvider(
    "createLabelProvider", [](foundation::Ref &ref) {
        return std::make_shared<const CreateLabel>(ref.watch(labelsRepositoryProvider), ref.watch(changelogTrackerProvider),
                                                   newUseCaseLogger(ref));
    },
    {.dependencies = {labelsRepositoryProvider, changelogTrackerProvider, loggingServiceProvider}});

const foundation::Provider<std::shared_ptr<const UpdateLabel>> updateLabelProvider(
    "updateLabelProvider", [](foundation::Ref &ref) {
        return std::make_shared<const UpdateLabel>(ref.watch(labelsRepositoryProvider), ref.watch(changelogTrackerProvider),
                                                   newUseCaseLogger(ref));
    },
    {.dependencies = {labelsRepositoryProvider, changelogTrackerProvider, loggingServiceProvider}});

const foundation::Provider<std::shared_ptr<const DeleteLabel>> deleteLabelProvider(
    "deleteLabelProvider", [](foundation::Ref &ref) {
        return std::make_shared<const DeleteLabel>(ref.watch(labelsRepositoryProvider), ref.watch(changelogTrackerProvider),
                                                   newUseCaseLogger(ref));
    },
    {.dependencies = {labelsRepositoryProvider, changelogTrackerProvider, loggingServiceProvider}});

// Works on the hierarchy repository and not on the labels repository, and gets no changelog
// tracker: it checks and does not record a change.
const foundation::Provider<std::shared_ptr<const ValidateLabelHierarchy>> validateLabelHierarchyProvider(
    "validateLabelHierarchyProvider", [](foundation::Ref &ref) {
        return std::make_shared<const ValidateLabelHierarchy>(ref.watch(labelHierarchyRepositoryProvider), newUseCaseLogger(ref));
    },
    {.dependencies = {labelHierarchyRepositoryProvider, loggingServiceProvider}});

// The base of several providers below: the full stream, the ids with their first page, and the
// reader that fetches rows by id all run through this one use case. Replacing it in a test
// replaces the source of the three together.
const foundation::Provider<std::shared_ptr<const WatchItemsWithLabels>> watchItemsWithLabelsProvider(
    "watchItemsWithLabelsProvider", [](foundation::Ref &ref) {
        return std::make_shared<const WatchItemsWithLabels>(ref.watch(itemsLabelsRepositoryProvider), newUseCaseLogger(ref));
    },
    {.dependencies = {itemsLabelsRepositoryProvider, loggingServiceProvider}});

const foundation::Provider<std::shared_ptr<const WatchItemWithLabels>> watchItemWithLabelsProvider(
    "watchItemWithLabelsProvider",
    [](foundation::Ref &ref) { return std::make_shared<const WatchItemWithLabels>(ref.watch(itemsLabelsRepositoryProvider)); },
    {.dependencies = {itemsLabelsRepositoryProvider}});

// Takes no logger, in contrast to bulkSetItemTagsProvider, so its list has two entries.
const foundation::Provider<std::shared_ptr<const SetItemTags>> setItemTagsProvider(
    "setItemTagsProvider", [](foundation::Ref &ref) {
        return std::make_shared<const SetItemTags>(ref.watch(itemsLabelsRepositoryProvider), ref.watch(changelogTrackerProvider));
    },
    {.dependencies = {itemsLabelsRepositoryProvider, changelogTrackerProvider}});

// The version for many items. It shares the repository and the tracker with setItemTagsProvider
// and adds a use-case logger.
const foundation::Provider<std::shared_ptr<const BulkSetItemTags>> bulkSetItemTagsProvider(
    "bulkSetItemTagsProvider", [](foundation::Ref &ref) {
        return std::make_shared<const BulkSetItemTags>(ref.watch(itemsLabelsRepositoryProvider), ref.watch(changelogTrackerProvider),
                                                       newUseCaseLogger(ref));
    },
    {.dependencies = {itemsLabelsRepositoryProvider, changelogTrackerProvider, loggingServiceProvider}});

// Like the item streams, a family keyed by an optional filter; an absent filter is handed to the
// use case as it is.
const foundation::StreamFamilyProvider<QList<Label>, std::optional<LabelsFilter>> watchLabelsCallProvider(
    "watchLabelsCallProvider",
    [](foundation::Ref &ref, const std::optional<LabelsFilter> &filter) { return ref.watch(watchLabelsProvider)->call(filter); },
    {.dependencies = {watchLabelsProvider}});

const foundation::StreamFamilyProvider<std::optional<Label>, QString> watchLabelCallProvider(
    "watchLabelCallProvider", [](foundation::Ref &ref, const QString &id) { return ref.watch(watchLabelProvider)->call(id); },
    {.dependencies = {watchLabelProvider}});

// Delivers complete items with their labels. For long lists there is watchItemIdsCallProvider
// below, which delivers ids first and leaves rows to be fetched in parts.
const foundation::StreamFamilyProvider<QList<ItemWithLabels>, std::optional<ItemsFilter>> watchItemsWithLabelsCallProvider(
    "watchItemsWithLabelsCallProvider",
    [](foundation::Ref &ref, const std::optional<ItemsFilter> &filter) { return ref.watch(watchItemsWithLabelsProvider)->call(filter); },
    {.dependencies = {watchItemsWithLabelsProvider}});

namespace {

// Carries a first page's continuation on the listener's thread, and the start of the whole list's
// read that the page's reading hands its view; cancelling drops both.
struct WholeListStart : QObject {
    // Filled in by firstPageThenWhole right after construction; it must be set before start() is
    // called, as calling an empty std::function throws.
    std::function<void()> listen;
    // Stays true once the whole list has been asked for, for the rest of this object's life.
    bool started = false;

    void start()
    {
        // exchange() sets the flag before listen() runs and returns the old value, so a call that
        // comes while listen() is still running does nothing. A view may therefore ask for the
        // whole list after each paint: the first request subscribes and later ones are ignored.
        if (!std::exchange(started, true))
            listen();
    }
};

} // namespace

// The first page's reading, then the whole list's readings. The whole list (the count and the
// scroll extent) is read only once the page's view has painted the page
// (ItemIdsReading::readWholeList), or at once when the page's read fails, so that its longer read
// neither delays the page's statement nor competes with the page's rows and painting.
static foundation::Stream<ItemIdsReading> firstPageThenWhole(std::function<QFuture<std::optional<ItemsFirstPage>>()> firstPage,
                                                             foundation::Stream<ItemIdsReading> whole)
{
    // The body receives the sink to write to and returns the function that cancels. Nothing is
    // read until the body runs; the whole stream is passed in ready to use but not yet listened
    // to.
    return foundation::Stream<ItemIdsReading>([firstPage, whole](const foundation::StreamSink<ItemIdsReading> &sink) {
        // Created without a parent, so it has to be released by hand. That happens in two places:
        // when the whole list's stream is done, and in the cancel function at the end.
        auto *holder = new WholeListStart();
        // The QPointer turns null when the holder is destroyed. The closures that may outlive the
        // holder carry this guard and test it before they touch the object.
        QPointer<WholeListStart> guard(holder);
        // Created empty and shared, because two closures need it: listen fills it in later, and
        // the cancel function uses it. A cancel that comes before the whole list was started meets
        // the empty subscription.
        const auto subscription = std::make_shared<foundation::Subscription>();
        // Stored instead of run, so that the start can wait for the view or for a failed page.
        // Readings and errors of the whole list go to the same sink as the first page, so the
        // listener sees one stream.
        holder->listen = [guard, sink, whole, subscription] {
            *subscription = whole.listen(guard.data(), foundation::StreamObserver<ItemIdsReading>{
                [sink](const ItemIdsReading &reading) { sink.add(reading); },
                [sink](const foundation::StreamError &error) { sink.addError(error); },
                [sink, guard] {
                    // The sink is closed here, when the whole list's stream ends, and not after
                    // the first page, as more readings are to follow. The guard is tested after
                    // the close because the listener may have cancelled in response and released
                    // the holder already.
                    sink.close();
                    if (guard)
                        guard->deleteLater();
                }});
        };
        // firstPage() is called here, so the page's read starts with the subscription. The holder
        // is passed as the context of the continuation, which is why the continuation may use the
        // plain pointer: once the holder is gone it does not run.
        foundation::onSettled(firstPage(), holder, [holder, guard, sink](QFuture<std::optional<ItemsFirstPage>> page) {
            // A failed read leaves the list to the whole list's readings.
            if (page.isCanceled() || page.resultCount() == 0 || !page.result()) {
                // The three tests run from left to right, so result() is asked for when the future
                // is not cancelled and has a result. An empty optional also counts as a failed
                // read. No reading is sent for the page; the first one the listener gets comes
                // from the whole list.
                holder->start();
                return;
            }
            // A page shorter than asked for is the whole list.
            const ItemsFirstPage read = *page.result();
            // The comparison is strict. One id fewer than firstPageRows, down to an empty page,
            // means the list has ended, and the reading is marked as whole. Exactly firstPageRows
            // ids is marked as a first page even if the list happens to end there, since the page
            // cannot show that; the whole list's reading then settles it.
            ItemIdsReading reading = read.ids.size() < ItemIdsReading::firstPageRows ? ItemIdsReading::of(read.ids, read.rows)
                                                                                      : ItemIdsReading::firstPage(read.ids, read.rows);
            // Set on both kinds of reading, the short page included, so later changes to a short
            // list arrive only after the view has called it. If the view does not call it, no
            // second reading follows. The guard makes a late call, after a cancel, do nothing.
            reading.readWholeList = [guard] {
                if (guard)
                    guard->start();
            };
            // Sent last, after readWholeList is in place, so that the listener receives a reading
            // it can continue from.
            sink.add(reading);
        });
        // Cancels the whole list's subscription first and then lets the holder go, which also
        // drops a page read that is still under way. deleteLater is used because a cancel can come
        // from a listener while the holder's own start() is still on the call stack.
        return std::function<void()>([guard, subscription] {
            subscription->cancel();
            if (guard)
                guard->deleteLater();
        });
    });
}

const foundation::StreamFamilyProvider<ItemIdsReading, std::optional<ItemsFilter>> watchItemIdsCallProvider(
    "watchItemIdsCallProvider",
    [](foundation::Ref &ref, const std::optional<ItemsFilter> &filter) {
        // The use case is held by shared pointer in the lambda below, so it stays valid when the
        // page is read after this recipe has returned.
        const auto useCase = ref.watch(watchItemsWithLabelsProvider);
        // Two sources go in: a function that reads the first page when called, and the stream of
        // ids for the whole list. The later readings are made by ItemIdsReading::of from ids
        // alone, so they carry no rows; the rows for those ids come from itemRowsReaderProvider.
        return firstPageThenWhole([useCase, filter] { return useCase->firstPage(filter, ItemIdsReading::firstPageRows, ItemIdsReading::firstScreenRows); },
                                  useCase->ids(filter).map([](const QStringList &ids) { return ItemIdsReading::of(ids); }));
    },
    {.dependencies = {watchItemsWithLabelsProvider}});

// Provides a function and not a stream: given ids, it asks the use case for their rows and hands
// back what rows() returns. It goes together with watchItemIdsCallProvider, which says which ids
// there are.
const foundation::Provider<ItemRowsReader> itemRowsReaderProvider(
    "itemRowsReaderProvider",
    [](foundation::Ref &ref) -> ItemRowsReader {
        const auto useCase = ref.watch(watchItemsWithLabelsProvider);
        // The function may be called long after the recipe has finished, so it owns a share of the
        // use case and does not touch ref.
        return [useCase](const QStringList &ids) { return useCase->rows(ids); };
    },
    {.dependencies = {watchItemsWithLabelsProvider}});

namespace {

// Makes the use case for one given organization over that organization's repository, without going
// through watchItemsWithLabelsProvider. The watch is made with the caller's ref, so it counts for
// the provider that calls this function. That is why both callers below list the repository family
// and the logging service themselves.
std::shared_ptr<const WatchItemsWithLabels> organizationItemsWithLabels(foundation::Ref &ref, const QString &organizationId)
{
    return std::make_shared<const WatchItemsWithLabels>(ref.watch(organizationItemsLabelsRepositoryProvider(organizationId)), newUseCaseLogger(ref));
}

} // namespace

// The counterpart of watchItemIdsCallProvider for an organization named in the key. The key joins
// the organization id and the filter, so the same filter in two organizations gives two separate
// streams.
const foundation::StreamFamilyProvider<ItemIdsReading, OrganizationItemsQuery> organizationItemIdsProvider(
    "organizationItemIdsProvider",
    [](foundation::Ref &ref, const OrganizationItemsQuery &query) {
        const auto useCase = organizationItemsWithLabels(ref, query.organizationId);
        // The filter is copied out of the query, because the lambda below runs after the recipe
        // has returned and must not depend on the reference it was given.
        const std::optional<ItemsFilter> filter = query.filter;
        // Both parts use the same filter and the same use case, so the first page and the whole
        // list describe the same selection.
        return firstPageThenWhole([useCase, filter] { return useCase->firstPage(filter, ItemIdsReading::firstPageRows, ItemIdsReading::firstScreenRows); },
                                  useCase->ids(filter).map([](const QStringList &ids) { return ItemIdsReading::of(ids); }));
    },
    {.dependencies = {organizationItemsLabelsRepositoryProvider, loggingServiceProvider}});

// Keyed by organization id alone, with no filter: ids say which rows are wanted, so readings with
// different filters can share one reader.
const foundation::FamilyProvider<ItemRowsReader, QString> organizationItemRowsReaderProvider(
    "organizationItemRowsReaderProvider",
    [](foundation::Ref &ref, const QString &organizationId) -> ItemRowsReader {
        const auto useCase = organizationItemsWithLabels(ref, organizationId);
        return [useCase](const QStringList &ids) { return useCase->rows(ids); };
    },
    {.dependencies = {organizationItemsLabelsRepositoryProvider, loggingServiceProvider}});

// One counter for the whole program, shared by the two factory functions below. It is atomic
// because readings may be made on more than one thread, and two of them must not get the same
// number.
static std::atomic<quint64> itemIdsReadingSerials{0};

// Makes a reading of a complete list; the third value, true, is what tells it apart from a first
// page. The serial is taken after incrementing, so the first reading gets 1. Two readings with
// equal ids still differ in their serial, so a serial can stand for one reading without comparing
// long lists.
ItemIdsReading ItemIdsReading::of(QStringList ids, QList<ItemWithLabels> rows)
{
    return ItemIdsReading{std::move(ids), ++itemIdsReadingSerials, true, std::move(rows)};
}

// Differs from of() in the false alone: the ids are a beginning and more may follow. Serials come
// from the same counter, so a first page and the whole list that replaces it have different
// numbers.
ItemIdsReading ItemIdsReading::firstPage(QStringList ids, QList<ItemWithLabels> rows)
{
    return ItemIdsReading{std::move(ids), ++itemIdsReadingSerials, false, std::move(rows)};
}

// Turns items that are already loaded into a reading of their ids, in the same order and with
// duplicates kept. The rows are left out of the reading; itemRowsReaderOver can serve them from
// the same list. An empty list gives a complete reading with no ids.
ItemIdsReading itemIdsOf(const QList<ItemWithLabels> &items)
{
    QStringList ids;
    // The size is known, so the list is allocated once.
    ids.reserve(items.size());
    for (const ItemWithLabels &item : items)
        ids.append(item.item.id);
    return ItemIdsReading::of(std::move(ids));
}

// Makes a reader over items in memory, with the same interface as the readers that ask the use
// case. It works on a snapshot: later changes to the caller's list do not show.
ItemRowsReader itemRowsReaderOver(QList<ItemWithLabels> items)
{
    // The table is shared by pointer, so copies of the returned function use one table, which
    // lives until the last copy is gone. If an id occurs twice in items, the later item replaces
    // the earlier one.
    auto byId = std::make_shared<QHash<QString, ItemWithLabels>>();
    for (const ItemWithLabels &item : items)
        byId->insert(item.item.id, item);
    // Rows come back in the order of the ids asked for, and an id that is not in the table is
    // skipped. With items a, b and c, asking for c, x, a gives c and a. A caller must therefore
    // match rows by their own id and not by position.
    return [byId](const QStringList &ids) {
        QList<ItemWithLabels> rows;
        for (const QString &id : ids)
            if (const auto it = byId->constFind(id); it != byId->cend())
                rows.append(*it);
        // The answer is ready at once, but it is wrapped in a future so that callers need not know
        // which kind of reader they have.
        return foundation::readyFuture(rows);
    };
}

// Follows one item by id. The value is optional, so a watcher has to be ready for an id that has
// no item.
const foundation::StreamFamilyProvider<std::optional<ItemWithLabels>, QString> watchItemWithLabelsCallProvider(
    "watchItemWithLabelsCallProvider",
    [](foundation::Ref &ref, const QString &id) { return ref.watch(watchItemWithLabelsProvider)->call(id); },
    {.dependencies = {watchItemWithLabelsProvider}});

// Made with the helper at the top, like the other printer use cases here. The name in the string
// has to be kept equal to the variable by hand.
const foundation::Provider<std::shared_ptr<const CheckBluetoothStatus>> checkBluetoothStatusProvider = niimbotUseCaseProvider<CheckBluetoothStatus>("checkBluetoothStatusProvider");

const foundation::Provider<std::shared_ptr<const ScanForDevices>> scanForDevicesProvider = niimbotUseCaseProvider<ScanForDevices>("scanForDevicesProvider");

const foundation::Provider<std::shared_ptr<const ConnectToDevice>> connectToDeviceProvider = niimbotUseCaseProvider<ConnectToDevice>("connectToDeviceProvider");

const foundation::Provider<std::shared_ptr<const DisconnectDevice>> disconnectDeviceProvider = niimbotUseCaseProvider<DisconnectDevice>("disconnectDeviceProvider");

// A new printer use case can be added in this one-line form as long as it is constructed from the
// printer repository alone.
const foundation::Provider<std::shared_ptr<const PrintNiimbotLabels>> printNiimbotLabelsProvider = niimbotUseCaseProvider<PrintNiimbotLabels>("printNiimbotLabelsProvider");

const foundation::Provider<std::shared_ptr<const ResetNiimbotAutoReconnect>> resetNiimbotAutoReconnectUseCaseProvider =
    niimbotUseCaseProvider<ResetNiimbotAutoReconnect>("resetNiimbotAutoReconnectUseCaseProvider");

// Although it belongs to the printer, it writes to the local settings, so the printer helper does
// not fit and the provider is written out.
const foundation::Provider<std::shared_ptr<const SaveLastConnectedDevice>> saveLastConnectedDeviceProvider(
    "saveLastConnectedDeviceProvider",
    [](foundation::Ref &ref) { return std::make_shared<const SaveLastConnectedDevice>(ref.watch(localSettingsRepositoryProvider)); },
    {.dependencies = {localSettingsRepositoryProvider}});

// A future and not a stream, since support is asked for once. Whether the adapter is on can
// change, and bluetoothAdapterStateProvider follows that.
const foundation::FutureProvider<bool> isBluetoothSupportedProvider(
    "isBluetoothSupportedProvider", [](foundation::Ref &ref) { return ref.watch(checkBluetoothStatusProvider)->isSupported(); },
    {.dependencies = {checkBluetoothStatusProvider}});

// Takes the stream from the repository directly, without a use case in between, as does
// bluetoothAdapterStateProvider below. This one follows the connection to the printer.
const foundation::StreamProvider<bool> niimbotConnectionStreamProvider(
    "niimbotConnectionStreamProvider", [](foundation::Ref &ref) { return ref.watch(niimbotRepositoryProvider)->connectionStateStream(); },
    {.dependencies = {niimbotRepositoryProvider}});

// Follows the computer's or phone's Bluetooth adapter, not the printer. Both streams carry a bool,
// so mixing up the two providers would compile.
const foundation::StreamProvider<bool> bluetoothAdapterStateProvider(
    "bluetoothAdapterStateProvider", [](foundation::Ref &ref) { return ref.watch(niimbotRepositoryProvider)->bluetoothStateStream(); },
    {.dependencies = {niimbotRepositoryProvider}});

// The organization use cases from here to updateMemberRoleProvider are built from the auth API
// alone: they send requests. Reading organizations is done by the watch use cases further down,
// which use repositories.
const foundation::Provider<std::shared_ptr<const CreateOrganizationApiUseCase>> createOrganizationApiProvider(
    "createOrganizationApiProvider",
    [](foundation::Ref &ref) { return std::make_shared<const CreateOrganizationApiUseCase>(ref.watch(authApiRepositoryProvider)); },
    {.dependencies = {authApiRepositoryProvider}});

const foundation::Provider<std::shared_ptr<const UpdateOrganizationApiUseCase>> updateOrganizationApiProvider(
    "updateOrganizationApiProvider",
    [](foundation::Ref &ref) { return std::make_shared<const UpdateOrganizationApiUseCase>(ref.watch(authApiRepositoryProvider)); },
    {.dependencies = {authApiRepositoryProvider}});

// Separate from updateOrganizationApiProvider although both take the same repository, so a screen
// that edits details does not hold the means to hand over ownership.
const foundation::Provider<std::shared_ptr<const TransferOwnershipApiUseCase>> transferOwnershipApiProvider(
    "transferOwnershipApiProvider",
    [](foundation::Ref &ref) { return std::make_shared<const TransferOwnershipApiUseCase>(ref.watch(authApiRepositoryProvider)); },
    {.dependencies = {authApiRepositoryProvider}});

const foundation::Provider<std::shared_ptr<const InviteMemberUseCase>> inviteMemberProvider(
    "inviteMemberProvider",
    [](foundation::Ref &ref) { return std::make_shared<const InviteMemberUseCase>(ref.watch(authApiRepositoryProvider)); },
    {.dependencies = {authApiRepositoryProvider}});

const foundation::Provider<std::shared_ptr<const AcceptInvitationUseCase>> acceptInvitationProvider(
    "acceptInvitationProvider",
    [](foundation::Ref &ref) { return std::make_shared<const AcceptInvitationUseCase>(ref.watch(authApiRepositoryProvider)); },
    {.dependencies = {authApiRepositoryProvider}});

const foundation::Provider<std::shared_ptr<const RemoveMemberUseCase>> removeMemberProvider(
    "removeMemberProvider",
    [](foundation::Ref &ref) { return std::make_shared<const RemoveMemberUseCase>(ref.watch(authApiRepositoryProvider)); },
    {.dependencies = {authApiRepositoryProvider}});

const foundation::Provider<std::shared_ptr<const UpdateMemberRoleUseCase>> updateMemberRoleProvider(
    "updateMemberRoleProvider",
    [](foundation::Ref &ref) { return std::make_shared<const UpdateMemberRoleUseCase>(ref.watch(authApiRepositoryProvider)); },
    {.dependencies = {authApiRepositoryProvider}});

// Works on labelsRepositoryProvider, the application's ordinary repository, unlike the local-mode
// seeding at the top, which builds repositories for itself.
const foundation::Provider<std::shared_ptr<const SeedOrganizationLabels>> seedOrganizationLabelsProvider(
    "seedOrganizationLabelsProvider",
    [](foundation::Ref &ref) { return std::make_shared<const SeedOrganizationLabels>(ref.watch(labelsRepositoryProvider), newUseCaseLogger(ref)); },
    {.dependencies = {labelsRepositoryProvider, loggingServiceProvider}});

// The companion for items. It is a separate use case, so the setup below can run the two seedings
// one by one.
const foundation::Provider<std::shared_ptr<const SeedOrganizationItems>> seedOrganizationItemsProvider(
    "seedOrganizationItemsProvider",
    [](foundation::Ref &ref) { return std::make_shared<const SeedOrganizationItems>(ref.watch(itemsRepositoryProvider), newUseCaseLogger(ref)); },
    {.dependencies = {itemsRepositoryProvider, loggingServiceProvider}});

// Combines other use cases: creating and updating through the API, seeding labels and items, and
// the organization repository. Because the parts come from their providers, a test can replace a
// single step.
const foundation::Provider<std::shared_ptr<const SetupOrganizationUseCase>> setupOrganizationProvider(
    "setupOrganizationProvider",
    [](foundation::Ref &ref) {
        // The delayer is passed in, so waiting inside the setup can be replaced in tests and need
        // not take real time. The first four arguments have different types, so the compiler
        // catches a swap.
        return std::make_shared<const SetupOrganizationUseCase>(ref.watch(createOrganizationApiProvider), ref.watch(updateOrganizationApiProvider),
                                                                ref.watch(seedOrganizationLabelsProvider), ref.watch(seedOrganizationItemsProvider),
                                                                ref.watch(organizationRepositoryProvider), ref.watch(delayerProvider));
    },
    {.dependencies = {createOrganizationApiProvider, updateOrganizationApiProvider, seedOrganizationLabelsProvider, seedOrganizationItemsProvider,
                      organizationRepositoryProvider, delayerProvider}});

// This one follows the list of organizations and the next one a single organization. Each has a
// stream provider further down that runs it.
const foundation::Provider<std::shared_ptr<const WatchOrganizations>> watchOrganizationsProvider(
    "watchOrganizationsProvider",
    [](foundation::Ref &ref) { return std::make_shared<const WatchOrganizations>(ref.watch(organizationRepositoryProvider)); },
    {.dependencies = {organizationRepositoryProvider}});

const foundation::Provider<std::shared_ptr<const WatchOrganization>> watchOrganizationProvider(
    "watchOrganizationProvider",
    [](foundation::Ref &ref) { return std::make_shared<const WatchOrganization>(ref.watch(organizationRepositoryProvider)); },
    {.dependencies = {organizationRepositoryProvider}});

// Switching needs the local settings and no API: which organization is current is a choice stored
// on this device.
const foundation::Provider<std::shared_ptr<const SwitchOrganization>> switchOrganizationProvider(
    "switchOrganizationProvider",
    [](foundation::Ref &ref) { return std::make_shared<const SwitchOrganization>(ref.watch(localSettingsRepositoryProvider)); },
    {.dependencies = {localSettingsRepositoryProvider}});

// Members, invitations and member users come from three different repositories, so each has its
// own use case and its own stream.
const foundation::Provider<std::shared_ptr<const WatchOrganizationMembersUseCase>> watchOrganizationMembersProvider(
    "watchOrganizationMembersProvider",
    [](foundation::Ref &ref) { return std::make_shared<const WatchOrganizationMembersUseCase>(ref.watch(memberRepositoryProvider)); },
    {.dependencies = {memberRepositoryProvider}});

const foundation::Provider<std::shared_ptr<const WatchOrganizationInvitationsUseCase>> watchOrganizationInvitationsProvider(
    "watchOrganizationInvitationsProvider",
    [](foundation::Ref &ref) { return std::make_shared<const WatchOrganizationInvitationsUseCase>(ref.watch(invitationRepositoryProvider)); },
    {.dependencies = {invitationRepositoryProvider}});

const foundation::Provider<std::shared_ptr<const WatchMemberUsersUseCase>> watchMemberUsersProvider(
    "watchMemberUsersProvider",
    [](foundation::Ref &ref) { return std::make_shared<const WatchMemberUsersUseCase>(ref.watch(memberUserRepositoryProvider)); },
    {.dependencies = {memberUserRepositoryProvider}});

// Shares its repository with watchMemberUsersProvider but follows a single entry; its stream
// provider below takes a pair as key.
const foundation::Provider<std::shared_ptr<const WatchMemberUserUseCase>> watchMemberUserProvider(
    "watchMemberUserProvider",
    [](foundation::Ref &ref) { return std::make_shared<const WatchMemberUserUseCase>(ref.watch(memberUserRepositoryProvider)); },
    {.dependencies = {memberUserRepositoryProvider}});

const foundation::StreamProvider<QList<Organization>> watchOrganizationsCallProvider(
    "watchOrganizationsCallProvider", [](foundation::Ref &ref) { return ref.watch(watchOrganizationsProvider)->call(); },
    {.dependencies = {watchOrganizationsProvider}});

// The stream that activeOrganizationProvider lists. The key is the organization id, and the value
// is optional for an id without an organization.
const foundation::StreamFamilyProvider<std::optional<Organization>, QString> watchOrganizationCallProvider(
    "watchOrganizationCallProvider",
    [](foundation::Ref &ref, const QString &organizationId) { return ref.watch(watchOrganizationProvider)->call(organizationId); },
    {.dependencies = {watchOrganizationProvider}});

const foundation::StreamFamilyProvider<QList<Member>, QString> organizationMembersStreamProvider(
    "organizationMembersStreamProvider",
    [](foundation::Ref &ref, const QString &organizationId) { return ref.watch(watchOrganizationMembersProvider)->call(organizationId); },
    {.dependencies = {watchOrganizationMembersProvider}});

// Keyed like the members stream by organization id, so the two can be watched side by side without
// affecting each other.
const foundation::StreamFamilyProvider<QList<Invitation>, QString> organizationInvitationsStreamProvider(
    "organizationInvitationsStreamProvider",
    [](foundation::Ref &ref, const QString &organizationId) {
        return ref.watch(watchOrganizationInvitationsProvider)->call(organizationId);
    },
    {.dependencies = {watchOrganizationInvitationsProvider}});

const foundation::StreamFamilyProvider<QList<MemberUser>, QString> memberUsersStreamProvider(
    "memberUsersStreamProvider",
    [](foundation::Ref &ref, const QString &organizationId) { return ref.watch(watchMemberUsersProvider)->call(organizationId); },
    {.dependencies = {watchMemberUsersProvider}});

// The key is a pair because a family takes one argument. Both halves are strings and go to call()
// in the order first, second, so a pair built the wrong way round compiles and simply asks for
// something else.
const foundation::StreamFamilyProvider<std::optional<MemberUser>, QPair<QString, QString>> memberUserStreamProvider(
    "memberUserStreamProvider",
    [](foundation::Ref &ref, const QPair<QString, QString> &ids) { return ref.watch(watchMemberUserProvider)->call(ids.first, ids.second); },
    {.dependencies = {watchMemberUserProvider}});

// Same construction as the settings helper at the top gives, written out in full.
// printingFormatStateProvider uses it to store its changes.
const foundation::Provider<std::shared_ptr<const SavePrintingFormatState>> savePrintingFormatStateProvider(
    "savePrintingFormatStateProvider",
    [](foundation::Ref &ref) { return std::make_shared<const SavePrintingFormatState>(ref.watch(localSettingsRepositoryProvider)); },
    {.dependencies = {localSettingsRepositoryProvider}});

// Needs the items repository and the changelog tracker besides the settings, so printing can be
// noted on the items and in the changelog. It gets the logging service itself, not a use-case
// logger.
const foundation::Provider<TrackPrintingPtr> trackPrintingProvider(
    "trackPrintingProvider",
    [](foundation::Ref &ref) {
        return std::make_shared<const TrackPrinting>(ref.watch(localSettingsRepositoryProvider), ref.watch(itemsRepositoryProvider),
                                                     ref.watch(changelogTrackerProvider), ref.watch(loggingServiceProvider));
    },
    {.dependencies = {localSettingsRepositoryProvider, itemsRepositoryProvider, changelogTrackerProvider, loggingServiceProvider}});

const foundation::Provider<PdfFileSaverPtr> pdfFileSaverProvider(
    "pdfFileSaverProvider", [](foundation::Ref &) -> PdfFileSaverPtr {
        // The static local is made on the first call and then kept for the rest of the program.
        // The provider has no keepAlive and may be released and run again, but it hands out the
        // same saver, also to a second container. C++ guarantees that the first initialization
        // happens once, even with several threads.
        static const PdfFileSaverPtr saver = std::make_shared<const PdfFileSaverImpl>();
        return saver;
    });

// The recipe is the function defined near the top. The list also names localSettingsNProvider,
// which that function does not watch by name; it hands its ref to detail::watchCurrentUserId. A
// change to either function has to be followed here.
const foundation::Provider<SeedLocalModeLabelsUseCasePtr> seedLocalModeLabelsUseCaseProvider(
    "seedLocalModeLabelsUseCaseProvider", makeSeedLocalModeLabelsUseCase,
    {.dependencies = {powerSyncInstanceProvider, loggerProvider, localSettingsNProvider, localSettingsRepositoryProvider, loggingServiceProvider,
                      appDatabaseProvider}});

// From here to changeLocaleProvider the providers come from settingsUseCaseProvider. Each setting
// has a use case of its own, so a screen receives the right to change one thing and not the whole
// repository.
const foundation::Provider<std::shared_ptr<const UpdateItemsFilter>> updateItemsFilterProvider = settingsUseCaseProvider<UpdateItemsFilter>("updateItemsFilterProvider");

const foundation::Provider<std::shared_ptr<const SaveItemCreationState>> saveItemCreationStateProvider =
    settingsUseCaseProvider<SaveItemCreationState>("saveItemCreationStateProvider");

// Together with clearScannedItemsStateProvider below, this is how scannedItemsProvider stores its
// state; it lists both.
const foundation::Provider<std::shared_ptr<const UpdateScannedItemsState>> updateScannedItemsStateProvider =
    settingsUseCaseProvider<UpdateScannedItemsState>("updateScannedItemsStateProvider");

// The same pair for verification: this one saves and clearVerificationStateProvider clears, and
// verificationStateProvider lists both.
const foundation::Provider<std::shared_ptr<const UpdateVerificationState>> updateVerificationStateProvider =
    settingsUseCaseProvider<UpdateVerificationState>("updateVerificationStateProvider");

const foundation::Provider<std::shared_ptr<const ClearScannedItemsState>> clearScannedItemsStateProvider =
    settingsUseCaseProvider<ClearScannedItemsState>("clearScannedItemsStateProvider");

const foundation::Provider<std::shared_ptr<const ClearVerificationState>> clearVerificationStateProvider =
    settingsUseCaseProvider<ClearVerificationState>("clearVerificationStateProvider");

const foundation::Provider<std::shared_ptr<const SetSeenOnboarding>> setSeenOnboardingProvider = settingsUseCaseProvider<SetSeenOnboarding>("setSeenOnboardingProvider");

const foundation::Provider<std::shared_ptr<const UpdateThemeMode>> updateThemeModeProvider = settingsUseCaseProvider<UpdateThemeMode>("updateThemeModeProvider");

// This and the next provider differ in one word of the type, the variable and the string, so all
// three have to be changed together when one is copied.
const foundation::Provider<std::shared_ptr<const UpdateShowSharedInstanceTypeView>> updateShowSharedInstanceTypeViewProvider =
    settingsUseCaseProvider<UpdateShowSharedInstanceTypeView>("updateShowSharedInstanceTypeViewProvider");

const foundation::Provider<std::shared_ptr<const UpdateShowUniqueInstanceTypeView>> updateShowUniqueInstanceTypeViewProvider =
    settingsUseCaseProvider<UpdateShowUniqueInstanceTypeView>("updateShowUniqueInstanceTypeViewProvider");

const foundation::Provider<std::shared_ptr<const ChangeLocale>> changeLocaleProvider = settingsUseCaseProvider<ChangeLocale>("changeLocaleProvider");

// The template instance is passed by name as the recipe, so no lambda is needed. The providers
// from here to watchUserActivityStatsProvider follow this form and differ in the use case type;
// the stream providers after them run the use cases.
const foundation::Provider<std::shared_ptr<const WatchExpirationTimeline>> watchExpirationTimelineProvider(
    "watchExpirationTimelineProvider", makeStatisticsUseCase<WatchExpirationTimeline>,
    {.dependencies = {statisticsRepositoryProvider, loggingServiceProvider}});

const foundation::Provider<std::shared_ptr<const WatchVerificationTimeline>> watchVerificationTimelineProvider(
    "watchVerificationTimelineProvider", makeStatisticsUseCase<WatchVerificationTimeline>,
    {.dependencies = {statisticsRepositoryProvider, loggingServiceProvider}});

const foundation::Provider<std::shared_ptr<const WatchLocationDistribution>> watchLocationDistributionProvider(
    "watchLocationDistributionProvider", makeStatisticsUseCase<WatchLocationDistribution>,
    {.dependencies = {statisticsRepositoryProvider, loggingServiceProvider}});

const foundation::Provider<std::shared_ptr<const WatchTypeDistribution>> watchTypeDistributionProvider(
    "watchTypeDistributionProvider", makeStatisticsUseCase<WatchTypeDistribution>,
    {.dependencies = {statisticsRepositoryProvider, loggingServiceProvider}});

const foundation::Provider<std::shared_ptr<const WatchTagDistribution>> watchTagDistributionProvider(
    "watchTagDistributionProvider", makeStatisticsUseCase<WatchTagDistribution>,
    {.dependencies = {statisticsRepositoryProvider, loggingServiceProvider}});

const foundation::Provider<std::shared_ptr<const WatchActivityTimeline>> watchActivityTimelineProvider(
    "watchActivityTimelineProvider", makeStatisticsUseCase<WatchActivityTimeline>,
    {.dependencies = {statisticsRepositoryProvider, loggingServiceProvider}});

const foundation::Provider<std::shared_ptr<const WatchStockLevelDistribution>> watchStockLevelDistributionProvider(
    "watchStockLevelDistributionProvider", makeStatisticsUseCase<WatchStockLevelDistribution>,
    {.dependencies = {statisticsRepositoryProvider, loggingServiceProvider}});

const foundation::Provider<std::shared_ptr<const WatchItemAgeDistribution>> watchItemAgeDistributionProvider(
    "watchItemAgeDistributionProvider", makeStatisticsUseCase<WatchItemAgeDistribution>,
    {.dependencies = {statisticsRepositoryProvider, loggingServiceProvider}});

const foundation::Provider<std::shared_ptr<const WatchMissingLabelsStats>> watchMissingLabelsStatsProvider(
    "watchMissingLabelsStatsProvider", makeStatisticsUseCase<WatchMissingLabelsStats>,
    {.dependencies = {statisticsRepositoryProvider, loggingServiceProvider}});

const foundation::Provider<std::shared_ptr<const WatchCumulativeItemCount>> watchCumulativeItemCountProvider(
    "watchCumulativeItemCountProvider", makeStatisticsUseCase<WatchCumulativeItemCount>,
    {.dependencies = {statisticsRepositoryProvider, loggingServiceProvider}});

const foundation::Provider<std::shared_ptr<const WatchUserActivityStats>> watchUserActivityStatsProvider(
    "watchUserActivityStatsProvider", makeStatisticsUseCase<WatchUserActivityStats>,
    {.dependencies = {statisticsRepositoryProvider, loggingServiceProvider}});

// Takes no key, since the use case is called without arguments. Watchers share one stream.
const foundation::StreamProvider<QList<ExpirationTimelinePoint>> watchExpirationTimelineCallProvider(
    "watchExpirationTimelineCallProvider", [](foundation::Ref &ref) { return ref.watch(watchExpirationTimelineProvider)->call(); }, {.dependencies = {watchExpirationTimelineProvider}});

const foundation::StreamProvider<QList<VerificationTimelinePoint>> watchVerificationTimelineCallProvider(
    "watchVerificationTimelineCallProvider", [](foundation::Ref &ref) { return ref.watch(watchVerificationTimelineProvider)->call(); }, {.dependencies = {watchVerificationTimelineProvider}});

// CountMode is the key, so each mode has its own stream, and switching modes in a chart means
// watching another entry of the family. The type and tag distributions below work in the same way.
const foundation::StreamFamilyProvider<LabelDistribution, CountMode> watchLocationDistributionCallProvider(
    "watchLocationDistributionCallProvider", [](foundation::Ref &ref, CountMode mode) { return ref.watch(watchLocationDistributionProvider)->call(mode); },
    {.dependencies = {watchLocationDistributionProvider}});

const foundation::StreamFamilyProvider<LabelDistribution, CountMode> watchTypeDistributionCallProvider(
    "watchTypeDistributionCallProvider", [](foundation::Ref &ref, CountMode mode) { return ref.watch(watchTypeDistributionProvider)->call(mode); },
    {.dependencies = {watchTypeDistributionProvider}});

const foundation::StreamFamilyProvider<LabelDistribution, CountMode> watchTagDistributionCallProvider(
    "watchTagDistributionCallProvider", [](foundation::Ref &ref, CountMode mode) { return ref.watch(watchTagDistributionProvider)->call(mode); },
    {.dependencies = {watchTagDistributionProvider}});

// Keyed by period, which is passed by value. The cumulative count below uses the same key type, so
// two charts can be driven by one choice of period.
const foundation::StreamFamilyProvider<QList<ActivityTimelinePoint>, foundation::Period> watchActivityTimelineCallProvider(
    "watchActivityTimelineCallProvider", [](foundation::Ref &ref, foundation::Period period) { return ref.watch(watchActivityTimelineProvider)->call(period); },
    {.dependencies = {watchActivityTimelineProvider}});

const foundation::StreamProvider<QList<StockLevelDistributionPoint>> watchStockLevelDistributionCallProvider(
    "watchStockLevelDistributionCallProvider", [](foundation::Ref &ref) { return ref.watch(watchStockLevelDistributionProvider)->call(); }, {.dependencies = {watchStockLevelDistributionProvider}});

const foundation::StreamProvider<QList<ItemAgeDistributionPoint>> watchItemAgeDistributionCallProvider(
    "watchItemAgeDistributionCallProvider", [](foundation::Ref &ref) { return ref.watch(watchItemAgeDistributionProvider)->call(); }, {.dependencies = {watchItemAgeDistributionProvider}});

const foundation::StreamProvider<MissingLabelsStats> watchMissingLabelsStatsCallProvider(
    "watchMissingLabelsStatsCallProvider", [](foundation::Ref &ref) { return ref.watch(watchMissingLabelsStatsProvider)->call(); }, {.dependencies = {watchMissingLabelsStatsProvider}});

// Unlike the neighbouring charts without a key, this one has to be given a period, so a caller
// names it when watching.
const foundation::StreamFamilyProvider<QList<CumulativeCountPoint>, foundation::Period> watchCumulativeItemCountCallProvider(
    "watchCumulativeItemCountCallProvider", [](foundation::Ref &ref, foundation::Period period) { return ref.watch(watchCumulativeItemCountProvider)->call(period); },
    {.dependencies = {watchCumulativeItemCountProvider}});

// The use case takes two arguments and a family one key, so types and range travel together in
// UserActivityStatsKey and are taken apart here.
const foundation::StreamFamilyProvider<QList<UserActivityStats>, UserActivityStatsKey> watchUserActivityStatsCallProvider(
    "watchUserActivityStatsCallProvider",
    [](foundation::Ref &ref, const UserActivityStatsKey &key) { return ref.watch(watchUserActivityStatsProvider)->call(key.types, key.range); },
    {.dependencies = {watchUserActivityStatsProvider}});

const foundation::StreamProvider<DashboardStats> dashboardStatsProvider(
    "dashboardStatsProvider",
    [](foundation::Ref &ref) {
        // Watched for its changes alone; the id is not passed on. Without this line nothing in the
        // recipe would refer to the organization, although the figures belong to one.
        ref.watch(currentOrganizationIdProvider);
        // The stream comes straight from the repository; the dashboard has no use case of its own.
        return ref.watch(statisticsRepositoryProvider)->watchDashboardStats();
    },
    {.dependencies = {statisticsRepositoryProvider, currentOrganizationIdProvider}});

// Computed from the clock at the moment the recipe runs. Reading the time through clockProvider
// lets a test set the day, and providers that share this value agree on what today is.
const foundation::Provider<DateBoundaries> dateBoundariesProvider(
    "dateBoundariesProvider", [](foundation::Ref &ref) { return DateBoundaries::compute(ref.watch(clockProvider)->now()); },
    {.dependencies = {clockProvider}});

const foundation::StreamProvider<QList<PrintingTimelinePoint>> printingTimelineProvider(
    "printingTimelineProvider",
    [](foundation::Ref &ref) {
        // Only the day is taken from the boundaries and handed to the repository as a fixed value.
        // The stream therefore covers the day that dateBoundariesProvider held when this recipe
        // ran.
        const foundation::DateTime today = ref.watch(dateBoundariesProvider).today;
        return ref.watch(statisticsRepositoryProvider)->watchPrintingTimeline(today);
    },
    {.dependencies = {statisticsRepositoryProvider, dateBoundariesProvider}});

} // namespace tovrik
