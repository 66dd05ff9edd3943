// The providers of the infrastructure layer that its headers declare, defined in one place: their recipes and
// the implementation headers they need are compiled once.

#include "tovrik/infrastructure/auth/auth_providers.h"
#include "tovrik/infrastructure/backend/backend_providers.h"
#include "tovrik/infrastructure/database/app_database_providers.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/database/powersync/schema_refresh_trigger.h"
#include "tovrik/infrastructure/database/powersync/sync_connection_providers.h"
#include "tovrik/infrastructure/import/import_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/niimbot/niimbot_repository_provider.h"
#include "tovrik/infrastructure/platform/platform_providers.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"
#include "tovrik/infrastructure/repositories/statistics_repository_provider.h"

#include "tovrik/core/delayer.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/core/unimplemented_error.h"
#include "tovrik/infrastructure/auth/auth_api_repository_impl.h"
#include "tovrik/infrastructure/auth/auth_manager_impl.h"
#include "tovrik/infrastructure/auth/session_repository.h"
#include "tovrik/infrastructure/backend/client/openapi.h"
#include "tovrik/infrastructure/backend/http/cookie_http_client.h"
#include "tovrik/infrastructure/database/app_database.h"
#include "tovrik/infrastructure/database/powersync/init_power_sync.h"
#include "tovrik/infrastructure/database/powersync/sync_connection.h"
#include "tovrik/infrastructure/database/powersync/tovrik_connector.h"
#include "tovrik/infrastructure/import/import_repository_impl.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository_impl.h"
#include "tovrik/infrastructure/local_storage/local_settings_service.h"
#include "tovrik/infrastructure/logging/logging_service_impl.h"
#include "tovrik/infrastructure/niimbot/niimbot_repository_impl.h"
#include "tovrik/infrastructure/platform/clipboard.h"
#include "tovrik/infrastructure/platform/connectivity.h"
#include "tovrik/infrastructure/platform/file_drops.h"
#include "tovrik/infrastructure/platform/file_picker.h"
#include "tovrik/infrastructure/platform/file_saver.h"
#include "tovrik/infrastructure/platform/permissions.h"
#include "tovrik/infrastructure/platform/share.h"
#include "tovrik/infrastructure/platform/url_launcher.h"
#include "tovrik/infrastructure/repositories/changelog_repository_impl.h"
#include "tovrik/infrastructure/repositories/invitation_repository_impl.h"
#include "tovrik/infrastructure/repositories/item_id_generation_service_repository_impl.h"
#include "tovrik/infrastructure/repositories/items_labels_repository_impl.h"
#include "tovrik/infrastructure/repositories/items_repository_impl.h"
#include "tovrik/infrastructure/repositories/label_hierarchy_repository_impl.h"
#include "tovrik/infrastructure/repositories/labels_repository_impl.h"
#include "tovrik/infrastructure/repositories/member_repository_impl.h"
#include "tovrik/infrastructure/repositories/member_user_repository_impl.h"
#include "tovrik/infrastructure/repositories/organization_repository_impl.h"
#include "tovrik/infrastructure/repositories/statistics_repository_impl.h"
#include "tovrik/infrastructure/repositories/user_repository_impl.h"

#include "foundation/logging/logger.h"
#include "foundation/providers/notifier_provider.h"

#include <stdexcept>
#include <string>

namespace tovrik {

namespace {

// A platform service, reached through the engine's channels: start-up overrides it with
// PlatformServices; reading it without that override fails.
template <typename T>
foundation::Provider<T> platformServiceProvider(const char *name)
{
    // The lambda keeps the pointer and not a copy of the text, so `name` must outlive the
    // provider. String literals, as passed below, do.
    return foundation::Provider<T>(
        name,
        [name](foundation::Ref &) -> T {
            // The name goes into the message, so the error tells which override is missing, for
            // example "clipboardProvider must be overridden at start-up".
            throw UnimplementedError(QStringLiteral("%1 must be overridden at start-up").arg(QLatin1String(name)));
        },
        {.keepAlive = true});
}

// The settings' sync flag, negated: whether the repositories work on local data only.
bool watchLocalOnly(foundation::Ref &ref)
{
    // Selecting the one flag ties the caller to that flag and not to the whole settings object. A
    // recipe that calls this must list localSettingsNProvider among its dependencies.
    return !ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.isSyncEnabled; }));
}

// The database-backed repository behind `provider`: the import writes through its row functions.
template <typename Impl, typename Ptr>
std::shared_ptr<const Impl> databaseRepository(const Ptr &repository, const char *name)
{
    // The cast gives null when the provider has been overridden with another implementation.
    // Throwing here stops the import repository from being built, so a null pointer never reaches
    // the executor.
    auto impl = std::dynamic_pointer_cast<const Impl>(repository);
    if (!impl)
        throw std::logic_error(std::string("The import needs the database repository of ") + name);
    return impl;
}

} // namespace

// Having no organisation is expressed as an empty string, so readers have one case to test instead
// of an optional.
QString currentOrganizationId(foundation::Ref &ref)
{
    return ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.currentOrganizationId.value_or(QString()); }));
}

// The same convention as for the organisation: no stored user becomes an empty string. Recipes
// that call this need localSettingsNProvider in their dependencies.
QString detail::watchCurrentUserId(foundation::Ref &ref)
{
    return ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.currentUserId.value_or(QString()); }));
}

// The returned function reads the settings each time it is called, so it follows later changes
// without being rebuilt. It shares ownership of the settings repository, which lives at least as
// long as the gate.
std::function<QFuture<bool>()> uploadGateOf(const std::shared_ptr<LocalSettingsRepository> &settings)
{
    return [settings] {
        // Uploads are held back in one case: sync is on but no organisation is chosen. With sync
        // off the answer is true whatever the organisation is.
        const bool allowed = !settings->getSyncEnabled() || !settings->getCurrentOrganizationId().value_or(QString()).isEmpty();
        // The answer is known at once; the ready future just meets the asynchronous signature.
        return QtFuture::makeReadyFuture(allowed);
    };
}

// The sync flag, the organisation, the user id and the user name that recipes below select come
// from this one notifier. Of its dependencies, localSettingsInitProvider has a recipe that throws,
// so it has to be overridden first.
const foundation::NotifierProvider<LocalSettingsN> localSettingsNProvider(
    "localSettingsNProvider", {.dependencies = {localSettingsRepositoryProvider, loggerProvider, localSettingsInitProvider}});

// Cannot be built before openapiClientProvider has been overridden, because the recipe of that
// provider throws.
const foundation::Provider<AuthApiRepositoryPtr> authApiRepositoryProvider(
    "authApiRepositoryProvider",
    [](foundation::Ref &ref) -> AuthApiRepositoryPtr {
        return std::make_shared<AuthApiRepositoryImpl>(ref.watch(openapiClientProvider), ref.watch(localSettingsRepositoryProvider),
                                                       ref.watch(loggerProvider));
    },
    {.dependencies = {openapiClientProvider, localSettingsRepositoryProvider, loggerProvider}});

// Shares the connection and the connector with the sync providers below, so signing in or out acts
// on the same objects as the sync. C++ leaves the evaluation order of these arguments open, so no
// watch may rely on another one having run before it.
const foundation::Provider<AuthManagerPtr> authManagerProvider(
    "authManagerProvider",
    [](foundation::Ref &ref) -> AuthManagerPtr {
        return std::make_shared<AuthManagerImpl>(ref.watch(powerSyncInstanceProvider), ref.watch(syncConnectionProvider),
                                                 ref.watch(tovrikConnectorProvider), ref.watch(cookieHttpClientProvider),
                                                 ref.watch(localSettingsRepositoryProvider), ref.watch(loggerProvider),
                                                 ref.watch(delayerProvider));
    },
    {.keepAlive = true,
     .dependencies = {powerSyncInstanceProvider, syncConnectionProvider, tovrikConnectorProvider, cookieHttpClientProvider,
                      localSettingsRepositoryProvider, loggerProvider, delayerProvider}});

// Needs neither the database nor the backend client, just the stored settings and the logger.
const foundation::Provider<SessionRepositoryPtr> sessionRepositoryProvider(
    "sessionRepositoryProvider",
    [](foundation::Ref &ref) {
        return std::make_shared<SessionRepository>(ref.watch(localSettingsRepositoryProvider), ref.watch(loggerProvider));
    },
    {.dependencies = {localSettingsRepositoryProvider, loggerProvider}});

// A provider of its own, so that overriding it also changes the BackendConfig built from it.
const foundation::Provider<EnvFile> envFileProvider(
    "envFileProvider", [](foundation::Ref &) { return EnvFile(); }, {.keepAlive = true});

// Kept alive like the connector below, which takes its PowerSync address from this configuration.
const foundation::Provider<BackendConfig> backendConfigProvider(
    "backendConfigProvider", [](foundation::Ref &ref) { return BackendConfig(ref.watch(envFileProvider)); },
    {.keepAlive = true, .dependencies = {envFileProvider}});

// There is no default client: the instance is made in main() and put in by an override. Reading
// this without one throws at the first use instead of handing out a null pointer.
const foundation::Provider<OpenapiPtr> openapiClientProvider(
    "openapiClientProvider",
    [](foundation::Ref &) -> OpenapiPtr {
        throw UnimplementedError(QStringLiteral("Openapi client must be overridden in main() with an initialized instance"));
    },
    {.keepAlive = true});

// The same arrangement as for the Openapi client: main() supplies the instance, and
// authManagerProvider cannot be built without it.
const foundation::Provider<CookieHttpClientPtr> cookieHttpClientProvider(
    "cookieHttpClientProvider",
    [](foundation::Ref &) -> CookieHttpClientPtr {
        throw UnimplementedError(QStringLiteral("CookieHttpClient must be overridden in main() with an initialized instance"));
    },
    {.keepAlive = true});

// Wraps the same PowerSync database that most repositories receive directly; the changelog
// repositories take this wrapper instead. Both therefore work on one database instance.
const foundation::Provider<AppDatabasePtr> appDatabaseProvider(
    "appDatabaseProvider",
    [](foundation::Ref &ref) { return std::make_shared<AppDatabase>(ref.watch(powerSyncInstanceProvider)); },
    {.keepAlive = true, .dependencies = {powerSyncInstanceProvider}});

// The root of the database-backed providers, supplied by an override in main(). A missing override
// shows up here as std::logic_error, where the neighbouring providers throw UnimplementedError.
const foundation::Provider<PowerSyncDatabasePtr> powerSyncInstanceProvider(
    "powerSyncInstanceProvider",
    [](foundation::Ref &) -> PowerSyncDatabasePtr {
        throw std::logic_error("PowerSyncDatabase must be overridden in main() with an initialized instance");
    },
    {.keepAlive = true});

// Recipes below watch this and ignore its value: the watch alone ties them to the trigger, so that
// they are rebuilt when it changes. A repository that should follow a schema refresh needs both
// the watch and the entry in its dependencies.
const foundation::NotifierProvider<SchemaRefreshTrigger> schemaRefreshTriggerProvider("schemaRefreshTriggerProvider");

// One connector, kept alive, serves the auth manager, the sync connection's callers and the stream
// of upload failures.
const foundation::Provider<TovrikConnectorPtr> tovrikConnectorProvider(
    "tovrikConnectorProvider",
    [](foundation::Ref &ref) {
        auto connector = std::make_shared<TovrikConnector>(ref.watch(openapiClientProvider), ref.watch(backendConfigProvider).powerSyncUrl());
        // The logger and the upload gate are set after construction but before the connector is
        // returned, so no reader of the provider gets one without them.
        connector->setLogger(ref.watch(loggerProvider));
        // The gate is given the settings repository and not the current values, so switching sync
        // or the organisation changes its answer without a new connector.
        connector->setCanUpload(uploadGateOf(ref.watch(localSettingsRepositoryProvider)));
        return connector;
    },
    {.keepAlive = true, .dependencies = {openapiClientProvider, loggerProvider, localSettingsRepositoryProvider, backendConfigProvider}});

// The stream is taken from the shared connector, so it reports on the same object that does the
// uploading. This provider is not marked keepAlive, while the connector is.
const foundation::StreamProvider<UploadFailures> uploadFailuresProvider(
    "uploadFailuresProvider", [](foundation::Ref &ref) { return ref.watch(tovrikConnectorProvider)->uploadFailures(); },
    {.dependencies = {tovrikConnectorProvider}});

// The provided value is a function, not a connection: building this provider connects nothing.
// Overriding it replaces the way of connecting while DatabaseSyncConnection stays the same.
const foundation::Provider<SyncConnect> syncConnectProvider(
    "syncConnectProvider",
    [](foundation::Ref &) -> SyncConnect {
        return [](const PowerSyncDatabasePtr &database, const TovrikConnectorPtr &connector) { return database->connect(connector); };
    },
    {.keepAlive = true});

// Receives the connect function as a value and gets no connector here; the function takes the
// connector as an argument when it is called.
const foundation::Provider<SyncConnectionPtr> syncConnectionProvider(
    "syncConnectionProvider",
    [](foundation::Ref &ref) -> SyncConnectionPtr {
        return std::make_shared<DatabaseSyncConnection>(ref.watch(powerSyncInstanceProvider), ref.watch(syncConnectProvider));
    },
    {.keepAlive = true, .dependencies = {powerSyncInstanceProvider, syncConnectProvider}});

const foundation::Provider<ImportRepositoryPtr> importRepositoryImplProvider(
    "importRepositoryImplProvider", [](foundation::Ref &ref) -> ImportRepositoryPtr {
        // Watched for its effect alone; the value is not needed. The same line in the recipes
        // below has the same purpose.
        ref.watch(schemaRefreshTriggerProvider);
        // Read once per build and captured by value further down. A change of user reaches the
        // import because the watch rebuilds the repository, not because the lambda looks it up
        // again.
        const QString userId = detail::watchCurrentUserId(ref);
        // Unlike the id, the name stays optional, so the import can tell a missing name from an
        // empty one.
        const std::optional<QString> userName =
            ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.currentUserName; }));
        // The import writes through functions of the concrete classes, so each repository is cast
        // down from its interface. Overriding one of these providers with another class makes this
        // recipe throw, with the given name in the message.
        const ImportExecutor::Repositories repositories{
            .labels = databaseRepository<LabelsRepositoryImpl>(ref.watch(labelsRepositoryProvider), "labels"),
            .items = databaseRepository<ItemsRepositoryImpl>(ref.watch(itemsRepositoryProvider), "items"),
            .changelogs = databaseRepository<ChangelogRepositoryImpl>(ref.watch(changelogRepositoryProvider), "change entries"),
            .itemLabels = databaseRepository<ItemsLabelsRepositoryImpl>(ref.watch(itemsLabelsRepositoryProvider), "item labels"),
        };
        // loadImportWords starts with each build, and its future is passed on unfinished: parsing
        // and validation wait for it, not this recipe. The constructor without Options is used, so
        // the limits are 2000 item rows and 100 label rows, with the secure random source and the
        // system clock.
        return std::make_shared<const ImportRepositoryImpl>(
            ref.watch(powerSyncInstanceProvider), ref.watch(currentOrganizationIdProvider), ref.watch(organizationRepositoryProvider),
            watchLocalOnly(ref), ref.watch(loggerProvider), loadImportWords(), [userId] { return userId; },
            [userName] { return userName; }, repositories);
    },
    {.dependencies = {schemaRefreshTriggerProvider, localSettingsNProvider, labelsRepositoryProvider, itemsRepositoryProvider,
                      changelogRepositoryProvider, itemsLabelsRepositoryProvider, powerSyncInstanceProvider, currentOrganizationIdProvider,
                      organizationRepositoryProvider, loggerProvider}});

// Supplied by main(). The settings repository is built on it, and through that the auth manager,
// the connector and the printer repository, so none of them can be read before the override is in
// place.
const foundation::Provider<LocalSettingsServicePtr> localSettingsServiceProvider(
    "localSettingsServiceProvider",
    [](foundation::Ref &) -> LocalSettingsServicePtr {
        throw UnimplementedError(
            QStringLiteral("LocalSettingsService must be overridden in main() with an initialized instance"));
    },
    {.keepAlive = true});

// The settings that localSettingsNProvider depends on at its start. The recipe only throws, and
// without a message, so an override must be there before the settings are first read.
const foundation::Provider<LocalSettings> localSettingsInitProvider(
    "localSettingsInitProvider", [](foundation::Ref &) -> LocalSettings { throw UnimplementedError(); });

// Kept alive because kept-alive objects such as the connector's upload gate and the auth manager
// go on using it.
const foundation::Provider<LocalSettingsRepositoryPtr> localSettingsRepositoryProvider(
    "localSettingsRepositoryProvider",
    [](foundation::Ref &ref) -> LocalSettingsRepositoryPtr {
        return std::make_shared<LocalSettingsRepositoryImpl>(ref.watch(localSettingsServiceProvider),
                                                             ref.watch(loggerProvider));
    },
    {.keepAlive = true, .dependencies = {localSettingsServiceProvider, loggerProvider}});

// createLogger runs when the provider is built, and keepAlive holds on to the result, so the
// recipes that watch this share one logger.
const foundation::Provider<foundation::LoggerPtr> loggerProvider(
    "loggerProvider", [](foundation::Ref &) { return createLogger(); }, {.keepAlive = true});

// Made from the shared logger, so uncaught errors go to the same place as ordinary log entries.
const foundation::Provider<UncaughtErrorHandler> uncaughtErrorHandlerProvider(
    "uncaughtErrorHandlerProvider", [](foundation::Ref &ref) { return logUncaughtErrors(ref.watch(loggerProvider)); },
    {.keepAlive = true, .dependencies = {loggerProvider}});

// Gets the same logger instance as the repositories, not a separate one.
const foundation::Provider<LoggingServicePtr> loggingServiceProvider(
    "loggingServiceProvider",
    [](foundation::Ref &ref) -> LoggingServicePtr {
        return std::make_shared<LoggingServiceImpl>(ref.watch(loggerProvider));
    },
    {.keepAlive = true, .dependencies = {loggerProvider}});

// Takes its timers from timersProvider, as the printer repository does, so an override of the
// timers reaches both.
const foundation::Provider<std::shared_ptr<prentor::BleCentral>> bleCentralProvider(
    "bleCentralProvider", [](foundation::Ref &ref) { return createSystemBleCentral(ref.watch(timersProvider)); },
    {.keepAlive = true, .dependencies = {timersProvider}});

// Reading this needs permissionsProvider to be overridden, since the platform service has no
// default. The instance is kept alive, so a printer connection does not depend on some screen
// watching the provider.
const foundation::Provider<NiimbotRepositoryPtr> niimbotRepositoryProvider(
    "niimbotRepositoryProvider",
    [](foundation::Ref &ref) -> NiimbotRepositoryPtr {
        // The repository is not given the settings themselves. They are used here to derive the
        // ids of the last connected device.
        const LocalSettingsRepositoryPtr settings = ref.watch(localSettingsRepositoryProvider);
        auto repository = std::make_shared<NiimbotRepositoryImpl>(ref.watch(loggerProvider), ref.watch(bleCentralProvider),
                                                                  ref.watch(permissionsProvider), ref.watch(timersProvider));
        // Hands over a stream and not a single id, so the repository can follow later changes of
        // the stored device.
        repository->setupAutoReconnectFromStream(lastConnectedDeviceIds(settings));
        // The callback holds a shared_ptr, so the repository still exists when the provider is
        // disposed of and its dispose() is called.
        ref.onDispose([repository] { repository->dispose(); });
        return repository;
    },
    {.keepAlive = true,
     .dependencies = {loggerProvider, localSettingsRepositoryProvider, bleCentralProvider, permissionsProvider, timersProvider}});

// The explicit type argument decides which interface is provided, and the string has to repeat the
// variable's name, because the error message is made from it. This holds for the platform
// providers that follow as well.
const foundation::Provider<ConnectivityPtr> connectivityProvider =
    platformServiceProvider<ConnectivityPtr>("connectivityProvider");

const foundation::Provider<ClipboardPtr> clipboardProvider = platformServiceProvider<ClipboardPtr>("clipboardProvider");

const foundation::Provider<UrlLauncherPtr> urlLauncherProvider =
    platformServiceProvider<UrlLauncherPtr>("urlLauncherProvider");

const foundation::Provider<FileSaverPtr> fileSaverProvider = platformServiceProvider<FileSaverPtr>("fileSaverProvider");

const foundation::Provider<FilePickerPtr> filePickerProvider =
    platformServiceProvider<FilePickerPtr>("filePickerProvider");

const foundation::Provider<FileDropsPtr> fileDropsProvider = platformServiceProvider<FileDropsPtr>("fileDropsProvider");

const foundation::Provider<SharePtr> shareProvider = platformServiceProvider<SharePtr>("shareProvider");

// Also needed by niimbotRepositoryProvider, so its override must be in place before the printer
// repository is first read.
const foundation::Provider<PermissionsPtr> permissionsProvider =
    platformServiceProvider<PermissionsPtr>("permissionsProvider");

// The function itself is the recipe. Repositories watch this provider for their organisation, so a
// change of organisation rebuilds them, and they receive an empty string while none is chosen.
const foundation::Provider<QString> currentOrganizationIdProvider("currentOrganizationIdProvider", &currentOrganizationId,
                                                                   {.dependencies = {localSettingsNProvider}});

// Takes no organisation id of its own. The organisation-scoped repositories receive it as an
// argument, so it must not depend on any of them, or the dependencies would form a circle.
const foundation::Provider<OrganizationRepositoryPtr> organizationRepositoryProvider(
    "organizationRepositoryProvider", [](foundation::Ref &ref) -> OrganizationRepositoryPtr {
        ref.watch(schemaRefreshTriggerProvider);
        return std::make_shared<OrganizationRepositoryImpl>(ref.watch(powerSyncInstanceProvider), ref.watch(loggerProvider));
    },
    {.dependencies = {schemaRefreshTriggerProvider, powerSyncInstanceProvider, loggerProvider}});

// Not bound to the current organisation or user: the recipe hands over the database and the logger
// and nothing else.
const foundation::Provider<UserRepositoryPtr> userRepositoryProvider(
    "userRepositoryProvider", [](foundation::Ref &ref) -> UserRepositoryPtr {
        ref.watch(schemaRefreshTriggerProvider);
        return std::make_shared<UserRepositoryImpl>(ref.watch(powerSyncInstanceProvider), ref.watch(loggerProvider));
    },
    {.dependencies = {schemaRefreshTriggerProvider, powerSyncInstanceProvider, loggerProvider}});

// Depends on the database and the logger alone, so a change of organisation does not rebuild it.
const foundation::Provider<MemberRepositoryPtr> memberRepositoryProvider(
    "memberRepositoryProvider", [](foundation::Ref &ref) -> MemberRepositoryPtr {
        return std::make_shared<MemberRepositoryImpl>(ref.watch(powerSyncInstanceProvider), ref.watch(loggerProvider));
    },
    {.dependencies = {powerSyncInstanceProvider, loggerProvider}});

// Built from the same two objects as the member repository, and likewise given no organisation.
const foundation::Provider<MemberUserRepositoryPtr> memberUserRepositoryProvider(
    "memberUserRepositoryProvider", [](foundation::Ref &ref) -> MemberUserRepositoryPtr {
        return std::make_shared<MemberUserRepositoryImpl>(ref.watch(powerSyncInstanceProvider), ref.watch(loggerProvider));
    },
    {.dependencies = {powerSyncInstanceProvider, loggerProvider}});

// No organisation is fixed at construction here either, so one instance serves whichever
// organisation is current.
const foundation::Provider<InvitationRepositoryPtr> invitationRepositoryProvider(
    "invitationRepositoryProvider", [](foundation::Ref &ref) -> InvitationRepositoryPtr {
        return std::make_shared<InvitationRepositoryImpl>(ref.watch(powerSyncInstanceProvider), ref.watch(loggerProvider));
    },
    {.dependencies = {powerSyncInstanceProvider, loggerProvider}});

// Gets the organisation id and the sync state but not the organisation repository.
// localSettingsNProvider appears in the list because watchLocalOnly reads it, although the recipe
// does not name it.
const foundation::Provider<LabelHierarchyRepositoryPtr> labelHierarchyRepositoryProvider(
    "labelHierarchyRepositoryProvider", [](foundation::Ref &ref) -> LabelHierarchyRepositoryPtr {
        ref.watch(schemaRefreshTriggerProvider);
        return std::make_shared<LabelHierarchyRepositoryImpl>(ref.watch(powerSyncInstanceProvider), ref.watch(currentOrganizationIdProvider),
                                                              watchLocalOnly(ref), ref.watch(loggerProvider));
    },
    {.dependencies = {schemaRefreshTriggerProvider, powerSyncInstanceProvider, currentOrganizationIdProvider, localSettingsNProvider,
                      loggerProvider}});

// The import casts this repository to LabelsRepositoryImpl, so an override with another class also
// makes importRepositoryImplProvider fail. A change of organisation or of the sync flag gives a
// new instance.
const foundation::Provider<LabelsRepositoryPtr> labelsRepositoryProvider(
    "labelsRepositoryProvider", [](foundation::Ref &ref) -> LabelsRepositoryPtr {
        ref.watch(schemaRefreshTriggerProvider);
        return std::make_shared<LabelsRepositoryImpl>(ref.watch(powerSyncInstanceProvider), ref.watch(currentOrganizationIdProvider),
                                                      ref.watch(organizationRepositoryProvider), watchLocalOnly(ref),
                                                      ref.watch(loggerProvider));
    },
    {.dependencies = {schemaRefreshTriggerProvider, powerSyncInstanceProvider, currentOrganizationIdProvider, organizationRepositoryProvider,
                      localSettingsNProvider, loggerProvider}});

// The organisation, the sync state and the user id are fixed at construction, so a change in any
// of them reaches the repository through a rebuild. The hierarchy repository comes from its
// provider and is bound to the same current organisation.
const foundation::Provider<ItemsRepositoryPtr> itemsRepositoryProvider(
    "itemsRepositoryProvider", [](foundation::Ref &ref) -> ItemsRepositoryPtr {
        ref.watch(schemaRefreshTriggerProvider);
        return std::make_shared<ItemsRepositoryImpl>(ref.watch(powerSyncInstanceProvider), ref.watch(currentOrganizationIdProvider),
                                                     ref.watch(organizationRepositoryProvider), ref.watch(labelHierarchyRepositoryProvider),
                                                     watchLocalOnly(ref), ref.watch(loggerProvider), FtsHelpers(),
                                                     detail::watchCurrentUserId(ref));
    },
    {.dependencies = {schemaRefreshTriggerProvider, powerSyncInstanceProvider, currentOrganizationIdProvider, organizationRepositoryProvider,
                      labelHierarchyRepositoryProvider, localSettingsNProvider, loggerProvider}});

// Takes the same set of arguments as the items repository, including a hierarchy of the same
// organisation. The import needs the concrete class of this one too.
const foundation::Provider<ItemsLabelsRepositoryPtr> itemsLabelsRepositoryProvider(
    "itemsLabelsRepositoryProvider", [](foundation::Ref &ref) -> ItemsLabelsRepositoryPtr {
        ref.watch(schemaRefreshTriggerProvider);
        return std::make_shared<ItemsLabelsRepositoryImpl>(
            ref.watch(powerSyncInstanceProvider), ref.watch(currentOrganizationIdProvider), ref.watch(organizationRepositoryProvider),
            ref.watch(labelHierarchyRepositoryProvider), watchLocalOnly(ref), ref.watch(loggerProvider), FtsHelpers(),
            detail::watchCurrentUserId(ref));
    },
    {.dependencies = {schemaRefreshTriggerProvider, powerSyncInstanceProvider, currentOrganizationIdProvider, organizationRepositoryProvider,
                      labelHierarchyRepositoryProvider, localSettingsNProvider, loggerProvider}});

// Takes the AppDatabase wrapper where its neighbours take the PowerSync database, so the
// dependency list names appDatabaseProvider instead.
const foundation::Provider<ChangelogRepositoryPtr> changelogRepositoryProvider(
    "changelogRepositoryProvider", [](foundation::Ref &ref) -> ChangelogRepositoryPtr {
        ref.watch(schemaRefreshTriggerProvider);
        return std::make_shared<ChangelogRepositoryImpl>(ref.watch(appDatabaseProvider), ref.watch(currentOrganizationIdProvider),
                                                         ref.watch(organizationRepositoryProvider), watchLocalOnly(ref),
                                                         ref.watch(loggerProvider));
    },
    {.dependencies = {schemaRefreshTriggerProvider, appDatabaseProvider, currentOrganizationIdProvider, organizationRepositoryProvider,
                      localSettingsNProvider, loggerProvider}});

// Works like changelogRepositoryProvider, but for the organisation given as the argument. The
// current organisation is not watched, so switching it does not rebuild these instances; the sync
// flag still does.
const foundation::FamilyProvider<std::shared_ptr<ChangelogRepository>, QString> organizationChangelogRepositoryProvider(
    "organizationChangelogRepositoryProvider", [](foundation::Ref &ref, const QString &organizationId) -> std::shared_ptr<ChangelogRepository> {
        ref.watch(schemaRefreshTriggerProvider);
        return std::make_shared<ChangelogRepositoryImpl>(ref.watch(appDatabaseProvider), organizationId, ref.watch(organizationRepositoryProvider),
                                                         watchLocalOnly(ref), ref.watch(loggerProvider));
    },
    {.dependencies = {schemaRefreshTriggerProvider, appDatabaseProvider, organizationRepositoryProvider, localSettingsNProvider, loggerProvider}});

// For a caller that names the organisation itself, independently of the one chosen in the
// settings. The user id still comes from the current settings.
const foundation::FamilyProvider<ItemsLabelsRepositoryPtr, QString> organizationItemsLabelsRepositoryProvider(
    "organizationItemsLabelsRepositoryProvider", [](foundation::Ref &ref, const QString &organizationId) -> ItemsLabelsRepositoryPtr {
        ref.watch(schemaRefreshTriggerProvider);
        const auto database = ref.watch(powerSyncInstanceProvider);
        // Read once and given to both repositories below, so the two agree on whether they work on
        // local data only.
        const bool localOnly = watchLocalOnly(ref);
        const auto logger = ref.watch(loggerProvider);
        // The hierarchy repository is built in place because labelHierarchyRepositoryProvider is
        // tied to the current organisation. Using that provider here would combine the items of
        // one organisation with the label tree of another.
        return std::make_shared<ItemsLabelsRepositoryImpl>(database, organizationId, ref.watch(organizationRepositoryProvider),
                                                           std::make_shared<LabelHierarchyRepositoryImpl>(database, organizationId, localOnly, logger),
                                                           localOnly, logger, FtsHelpers(), detail::watchCurrentUserId(ref));
    },
    {.dependencies = {schemaRefreshTriggerProvider, powerSyncInstanceProvider, localSettingsNProvider, loggerProvider,
                      organizationRepositoryProvider}});

// Names no organisation itself, but follows the current one through itemsRepositoryProvider, which
// is rebuilt when the organisation changes.
const foundation::Provider<ItemIdGenerationRepositoryPtr> itemIdGenerationRepositoryProvider(
    "itemIdGenerationRepositoryProvider", [](foundation::Ref &ref) -> ItemIdGenerationRepositoryPtr {
        return std::make_shared<ItemIdGenerationServiceRepositoryImpl>(ref.watch(itemsRepositoryProvider), ref.watch(loggerProvider));
    },
    {.dependencies = {itemsRepositoryProvider, loggerProvider}});

// Has no database access of its own here and is composed of three other repositories. All three
// are bound to the current organisation, so the figures cannot mix organisations; taking one of
// the family providers above instead would break that.
const foundation::Provider<StatisticsRepositoryPtr> statisticsRepositoryProvider(
    "statisticsRepositoryProvider",
    [](foundation::Ref &ref) -> StatisticsRepositoryPtr {
        return std::make_shared<StatisticsRepositoryImpl>(ref.watch(labelsRepositoryProvider), ref.watch(itemsLabelsRepositoryProvider),
                                                          ref.watch(changelogRepositoryProvider));
    },
    {.dependencies = {labelsRepositoryProvider, itemsLabelsRepositoryProvider, changelogRepositoryProvider}});

} // namespace tovrik
