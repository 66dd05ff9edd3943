/*
 * Turns the connection status, the user, the session and two settings flags into a sync state and
 * carries out what entering that state calls for. Each build gathers its collaborators in a fresh
 * Context and computes the state; if it differs from the last one, the state machine names the
 * actions and Runner works through them afterwards. Runner's coroutines share ownership of the
 * Context but hold the notifier only weakly, so they can outlast it. A generation number tells
 * them whether their build is still the newest, and only then do they publish its state.
 */
#include "tovrik/application/services/sync_state_n.h"

#include "tovrik/core/timing_providers.h"
#include "tovrik/domain/repositories/auth_api_repository.h"
#include "tovrik/infrastructure/auth/auth_providers.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/database/powersync/schema_refresh_trigger.h"
#include "tovrik/infrastructure/database/powersync/switch_to_synced_schema.h"
#include "tovrik/infrastructure/database/powersync/sync_connection.h"
#include "tovrik/infrastructure/database/powersync/sync_connection_providers.h"
#include "tovrik/infrastructure/database/powersync/tovrik_connector.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/logging/logging_providers.h"

#include "replivo/database/power_sync_database.h"
#include "replivo/database/row.h"
#include "replivo/sync/async.h"

#include "foundation/clock.h"
#include "foundation/logging/log_error.h"
#include "foundation/logging/logger.h"
#include "foundation/retry.h"
#include "foundation/stream.h"

namespace tovrik {

// Holds the collaborators of one build. Running actions share ownership of it, so they keep
// working with the same objects after a later build has made its own Context or the notifier has
// gone.
struct SyncStateN::Context {
    SyncStateMachine machine;
    LocalSettingsRepositoryPtr settings;
    SyncConnectionPtr connection;
    PowerSyncDatabasePtr database;
    TovrikConnectorPtr connector;
    AuthApiRepositoryPtr auth;
    foundation::LoggerPtr logger;
    foundation::TimersPtr timers;
    std::shared_ptr<foundation::RandomSource> random;
};

namespace {

using Self = std::weak_ptr<SyncStateN *>;

// "[{id: a, organizationId: o}, …]" for the migration's log lines.
QString rowsText(const replivo::ResultSet &rows)
{
    // Reads the columns by position, so the query has to select id first and organizationId
    // second. A row without an organisation becomes {id: a, organizationId: null}.
    QStringList texts;
    for (const replivo::Row &row : rows)
        texts << QStringLiteral("{id: %1, organizationId: %2}").arg(row.at(0).toString(), row.at(1).isNull() ? QStringLiteral("null") : row.at(1).toString());
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Runs the request and drops its result, leaving callers only the moment it finishes. A failure
// reported inside the result is dropped with it; a thrown one still travels through the returned
// future.
QFuture<void> getSessionOnce(const AuthApiRepositoryPtr &auth)
{
    return auth->getSession().run().then(QtFuture::Launch::Sync, [](const auto &) {});
}

} // namespace

// The asynchronous steps of the notifier. Every step that resumes after a wait checks that the
// notifier still lives before it touches it.
class SyncStateN::Runner {
public:
    // The parameters are taken by value because the coroutine goes on after the call that started
    // it has returned, when references to the caller's variables would dangle.
    static replivo::Async<void> runActions(Self self, std::shared_ptr<Context> context, QList<SyncAction> actions,
                                           quint64 generation, SyncState state)
    {
        // Actions run one at a time, each waiting for the one before. A later build does not cut
        // the list short; only the loss of the notifier does.
        for (const SyncAction &action : actions) {
            if (self.expired())
                co_return;
            co_await executeAction(self, context, action);
        }
        // Looked at after the last wait, since another build may have run meanwhile: with
        // generation 4 here and 5 in the notifier, this run ends without publishing.
        const auto alive = self.lock();
        if (!alive || (*alive)->m_generation != generation)
            co_return; // a later build decides what is shown
        (*alive)->m_shown = state;
        (*alive)->setState(foundation::AsyncValue<SyncState>::data(state));
    }

    static replivo::Async<void> executeAction(Self self, std::shared_ptr<Context> context, SyncAction action)
    {
        const QString text = toString(action);
        context->logger->info(QStringLiteral("Executing action: ") + text);
        // A failure stops here and is only logged, so the remaining actions still run and
        // runActions() still publishes the state.
        std::exception_ptr failure;
        try {
            if (const auto *connect = std::get_if<SyncActionConnectPowerSync>(&action)) {
                // The connector gets the user and the organisation before it is handed to the
                // connection, so that connecting starts with the current ones.
                context->connector->setUserId(connect->userId);
                context->connector->setSessionOrgId(context->settings->getCurrentOrganizationId());
                co_await context->connection->connect(context->connector);
            } else if (const auto *sw = std::get_if<SyncActionSwitchSchema>(&action)) {
                co_await switchSchema(self, context, *sw);
            } else {
                co_await fetchSession(self, context);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            const QString error = foundation::describeException(failure);
            context->logger->error(QStringLiteral("SyncAction failed: ") + text + QStringLiteral(" - ") + error + QLatin1Char('\n'),
                                   foundation::LogError(failure));
        }
    }

    static replivo::Async<void> switchSchema(Self self, std::shared_ptr<Context> context, SyncActionSwitchSchema action)
    {
        const QString who = QStringLiteral("user: ") + action.userId + QStringLiteral(", org: ") + action.organizationId;
        context->logger->info(QStringLiteral("Switching to synced schema, ") + who);
        // Set before the switch because the reconnect callback below passes this same connector to
        // the connection.
        context->connector->setSessionOrgId(action.organizationId);
        const QString sample = QStringLiteral("SELECT id, organizationId FROM items LIMIT 10");
        // Besides feeding the log, this read comes before the switch: if it throws,
        // executeAction() logs the failure and the migration does not start.
        const replivo::ResultSet before = co_await context->database->getAll(sample);
        context->logger->info(QStringLiteral("Items before migration: ") + rowsText(before));
        const std::shared_ptr<Context> reconnecting = context;
        const SyncReconnect reconnect = [reconnecting] { return reconnecting->connection->connect(reconnecting->connector); };
        co_await switchToSyncedSchema(context->database, action.organizationId, context->settings, reconnect, context->logger);
        context->logger->info(QStringLiteral("Switched to synced schema, ") + who);
        const replivo::ResultSet after = co_await context->database->getAll(sample);
        context->logger->info(QStringLiteral("Items after migration: ") + rowsText(after));
        // Everything built over the old schema is rebuilt a moment later.
        const auto alive = self.lock();
        if (!alive)
            co_return;
        // The callback carries only the weak pointer and looks it up again, as the notifier may go
        // during the delay.
        context->timers->singleShot(kSchemaRefreshDelay, &(*alive)->m_context, [self] {
            if (const auto notifier = self.lock())
                (*notifier)->ref().notifier(schemaRefreshTriggerProvider).refresh();
        });
    }

    // getSession under a back-off policy for thrown failures (it reports its failures in its
    // result, so in practice it runs once).
    static QFuture<void> fetchSession(const Self &self, const std::shared_ptr<Context> &context)
    {
        // The retry is tied to the notifier's context object, so without a notifier there is
        // nothing to start, and a finished future lets the waiting action end.
        const auto alive = self.lock();
        if (!alive)
            return QtFuture::makeReadyFuture();
        const AuthApiRepositoryPtr auth = context->auth;
        return foundation::retry<void>([auth] { return getSessionOnce(auth); }, foundation::RetryOptions{}, context->timers,
                                       context->random, &(*alive)->m_context);
    }

    // The context is null until a build has run, and then only the rebuild at the end is left.
    // Until a state has been shown, the session is fetched but the connection is left alone.
    static replivo::Async<void> manualSync(Self self, std::shared_ptr<Context> context, bool hasState)
    {
        if (context) {
            co_await getSessionOnce(context->auth);
            if (hasState) {
                if (context->connection->currentStatus().connected)
                    co_await context->connection->disconnect();
                // Read after the waits above, so someone who signed out in the meantime is not
                // connected again.
                if (const std::optional<QString> userId = context->settings->getCurrentUserId()) {
                    context->connector->setUserId(*userId);
                    context->connector->setSessionOrgId(context->settings->getCurrentOrganizationId());
                    context->connection->connect(context->connector); // not awaited
                }
            }
        }
        // The build reads the connection status once and does not follow it, so a new build is
        // needed to take in the changed connection.
        if (const auto alive = self.lock())
            (*alive)->ref().invalidateSelf();
    }
};

// The shared pointer owns a small cell with this object's address, not the notifier itself. The
// cell is released when the notifier is destroyed, and the weak copies held by running actions
// expire with it.
SyncStateN::SyncStateN() : m_self(std::make_shared<SyncStateN *>(this)) {}

SyncStateN::~SyncStateN()
{
    m_refreshTimer.cancel();
}

foundation::AsyncValue<SyncState> SyncStateN::build(foundation::Ref &ref)
{
    // The previous build's timer holds that build's Context. Cancelling it first leaves one
    // refresh per interval, working with the new Context.
    m_refreshTimer.cancel();
    auto context = std::make_shared<Context>();
    context->timers = ref.watch(timersProvider);
    context->random = ref.watch(randomSourceProvider);
    context->settings = ref.watch(localSettingsRepositoryProvider);
    context->auth = ref.watch(authApiRepositoryProvider);
    context->logger = ref.watch(loggerProvider);
    // Stored before the later watches, so a build that fails in one of them still leaves
    // triggerManualSync() a repository to fetch the session from.
    m_current = context;

    const Self self = m_self;
    m_refreshTimer = context->timers->periodic(kSessionRefreshInterval, &m_context, [self, context] {
        if (!self.expired() && context->settings->getCurrentUserId())
            getSessionOnce(context->auth);
    });

    context->machine = ref.watch(syncStateMachineProvider);
    // Each select() narrows the watch to one field, so changes to other local settings, such as
    // the scanned tally, do not cause a rebuild here.
    const auto userId = ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.currentUserId; }));
    const auto session = ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.session; }));
    const bool syncEnabled = ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.isSyncEnabled; }));
    const bool needsMigration = ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.needsMigration; }));
    context->database = ref.watch(powerSyncInstanceProvider);
    context->connection = ref.watch(syncConnectionProvider);
    context->connector = ref.watch(tovrikConnectorProvider);

    const SyncInputs inputs{context->connection->currentStatus(), syncEnabled, userId, session, needsMigration};
    const SyncState state = context->machine.computeState(inputs, foundation::Clock::system()->now());
    // Raised before the early returns, so a build that finds the state unchanged also takes over
    // from actions still running, and their result is not published over its own.
    const quint64 generation = ++m_generation;
    // The last state starts as SyncStateLocalOnly, so a first build that computes the same
    // finishes here without running actions.
    if (state == m_lastState) {
        m_shown = state;
        return foundation::AsyncValue<SyncState>::data(state);
    }
    const QList<SyncAction> actions = context->machine.computeActions(m_lastState, state);
    // Recorded when the actions are queued, not when they finish, so a rebuild that computes the
    // same state meanwhile does not queue them again.
    m_lastState = state;
    if (actions.isEmpty()) {
        m_shown = state;
        return foundation::AsyncValue<SyncState>::data(state);
    }
    // The actions start after this build has handed back its value.
    QMetaObject::invokeMethod(
        &m_context, [self, context, actions, generation, state] { Runner::runActions(self, context, actions, generation, state); },
        Qt::QueuedConnection);
    return foundation::AsyncValue<SyncState>::loading(m_shown);
}

QFuture<void> SyncStateN::triggerManualSync()
{
    return Runner::manualSync(m_self, m_current, m_shown.has_value()).future();
}

// The dependencies name each provider that build() watches, so the two have to be kept in step.
const foundation::NotifierProvider<SyncStateN> syncStateNProvider(
    "syncStateNProvider",
    {.dependencies = {timersProvider, randomSourceProvider, localSettingsRepositoryProvider, authApiRepositoryProvider,
                      loggerProvider, syncStateMachineProvider, localSettingsNProvider, powerSyncInstanceProvider,
                      syncConnectionProvider, tovrikConnectorProvider}});

} // namespace tovrik
