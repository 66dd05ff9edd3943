/*
 * Runs the start-up and the public operations of a database whose connections a subclass supplies
 * through the pool hooks. Start-up is a chain of write jobs: baseInit() checks the extension, then
 * the schema is applied, then the stored sync status is read, and finishInit() ends the chain at
 * the last step or the first failure. Operations that need a ready database go through
 * whenInitialized(), which parks them until then. The chain itself calls the hooks directly, since
 * submitWrite() would wait for the very start-up it belongs to. Committed table changes travel
 * separately, through the update hub to the streams.
 */
#include "replivo/database/power_sync_database_mixin.h"

#include "replivo/database/extension_version.h"
#include "replivo/database/sqlite_exception.h"
#include "replivo/sync/connect_internal.h"

#include "foundation/futures.h"

#include <QPointer>
#include <QTimer>

#include <sqlite3.h>

namespace replivo {

namespace {

using foundation::failedFuture;

// A promise and the continuation that settles it.
std::pair<std::function<void(std::exception_ptr)>, QFuture<void>> settledLater()
{
    // QPromise cannot be copied but std::function must be, so the copies of the continuation share
    // one promise.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    auto settle = [promise](std::exception_ptr error) {
        if (error)
            promise->setException(error);
        promise->finish();
    };
    return {settle, future};
}

void checkVersionAndInit(SqliteConnection &connection)
{
    QVariant version;
    try {
        const ResultSet rows = connection.execute(QStringLiteral("SELECT powersync_rs_version() as version"));
        if (!rows.isEmpty())
            version = rows.first()[QStringLiteral("version")];
    } catch (const std::exception &error) {
        // Failures of the query are reported as a loading problem, since SQLite refuses the
        // statement when the function is not registered.
        throw SqliteException(SQLITE_ERROR,
                              QStringLiteral("The powersync extension is not loaded correctly. Details: %1").arg(QString::fromUtf8(error.what())));
    }
    // No row leaves the variant invalid, so an empty answer is refused here too.
    if (version.metaType().id() != QMetaType::QString) {
        throw SqliteException(SQLITE_ERROR, QStringLiteral("The powersync extension is not loaded correctly. Details: %1")
                                                .arg(QStringLiteral("the version is not a text")));
    }
    // Must come before powersync_init(), so that an unsupported extension is refused before it
    // sets anything up.
    ExtensionVersion::checkSupported(ExtensionVersion::parse(version.toString()));
    connection.execute(QStringLiteral("SELECT powersync_init()"));
}

} // namespace

// Held by shared pointer apart from the database, so that channels can refer to it weakly. The raw
// stream gets each published set of tables, the friendly one only those that yield a notification.
struct PowerSyncDatabaseMixin::UpdateHub {
    foundation::StreamController<UpdateNotification> raw;
    foundation::StreamController<PowerSyncUpdateNotification> friendly;

    void publish(const QSet<QString> &rawTables) const
    {
        raw.add(UpdateNotification{rawTables});
        if (auto notification = PowerSyncUpdateNotification::fromRawTables(rawTables))
            friendly.add(*notification);
    }
};

PowerSyncDatabaseMixin::PowerSyncDatabaseMixin(QString path, Schema schema, foundation::LoggerPtr logger)
    : m_path(std::move(path)),
      m_logger(std::move(logger)),
      m_schema(std::move(schema)),
      m_updates(std::make_shared<UpdateHub>()),
      m_context(std::make_unique<QObject>())
{
    m_initialized.start();
}

PowerSyncDatabaseMixin::~PowerSyncDatabaseMixin() = default;

// Not part of the constructor, because it calls the pool hooks, which need the subclass's pool.
// PowerSyncDatabaseImpl creates its pool first and then calls this.
void PowerSyncDatabaseMixin::baseInit()
{
    m_group = ActiveDatabaseGroup::referenceDatabase(m_path);
    // The count includes the reference just taken, so 1 means this object is alone on the path.
    if (m_group->referenceCount() > 1) {
        m_logger->warning(QStringLiteral(
            "Multiple instances for the same database have been detected. This can cause unexpected results, "
            "please check your PowerSync client instantiation logic if this is not intentional"));
    }
    // Must exist before the first job is queued: the last start-up step uses it on a worker thread
    // without a check.
    m_connectionManager = std::make_unique<ConnectionManager>(
        m_group,
        [this](std::shared_ptr<AbortController> abort, foundation::Stream<QList<StreamSubscription>> subscriptions,
               PowerSyncBackendConnectorPtr connector, SyncOptions options) {
            return connectInternal(*this, std::move(abort), std::move(subscriptions), std::move(connector), options);
        },
        m_logger);
    // The writer runs this once its connection is open; when it cannot open, the job fails with
    // the error of opening. Each step starts the next when it is done.
    poolSubmitWrite(ConnectionJob{checkVersionAndInit, [this](std::exception_ptr error) {
                                      if (error)
                                          finishInit(error);
                                      else
                                          applyInitialSchema();
                                  }});
}

void PowerSyncDatabaseMixin::applyInitialSchema()
{
    const Schema initial = schema();
    try {
        initial.validate();
    } catch (...) {
        finishInit(std::current_exception());
        return;
    }
    // Not updateSchema(), which would wait for the initialisation that this step is part of.
    replaceSchema(initial, [this](std::exception_ptr error) {
        if (error)
            finishInit(error);
        else
            readStoredSyncStatus();
    });
}

void PowerSyncDatabaseMixin::readStoredSyncStatus()
{
    // On the writer, which is open already: a reader would have to open (and read the whole
    // schema) only for this while the start-up waits.
    poolSubmitWrite(ConnectionJob{[this](SqliteConnection &connection) {
                                      const ResultSet rows = connection.execute(QStringLiteral("SELECT powersync_offline_sync_status() AS r;"));
                                      m_connectionManager->resolveOfflineSyncStatus(rows.isEmpty() ? QString() : rows.first().at(0).toString());
                                  },
                                  [this](std::exception_ptr error) { finishInit(error); }});
}

// Ends the initialisation, with null for success. The flag is set and the parked list taken under
// one lock, so a continuation is either in the list or sees the flag in whenInitialized(); none is
// lost or run twice.
void PowerSyncDatabaseMixin::finishInit(std::exception_ptr error)
{
    std::vector<Continuation> waiting;
    {
        QMutexLocker lock(&m_initMutex);
        m_initFinished = true;
        m_initError = error;
        waiting.swap(m_waitingForInit);
    }
    if (error)
        m_initialized.setException(error);
    m_initialized.finish();
    // Runs without the lock, because a continuation may call whenInitialized() again and would
    // otherwise block on the mutex its own thread holds.
    for (const Continuation &next : waiting)
        next(error);
}

// Runs `next` on the calling thread when initialisation is over, otherwise later on the thread
// that finishes it. `next` gets the initialisation's failure, or null, and has to pass it on to
// its own caller.
void PowerSyncDatabaseMixin::whenInitialized(Continuation next)
{
    std::exception_ptr error;
    {
        QMutexLocker lock(&m_initMutex);
        if (!m_initFinished) {
            m_waitingForInit.push_back(std::move(next));
            return;
        }
        error = m_initError;
    }
    next(error);
}

// Holds the group's connection mutex from the connection check until the write job has ended.
// Whatever the outcome, the path must end in one call of `release`, or the mutex stays taken and
// `done` is never told.
void PowerSyncDatabaseMixin::replaceSchema(const Schema &schema, Continuation done)
{
    m_group->connectionMutex().acquire([this, schema, done](std::exception_ptr) {
        auto release = [this, done](std::exception_ptr error) {
            // Unlocked before `done` runs, so that the continuation may itself take the connection
            // mutex.
            m_group->connectionMutex().unlock();
            done(error);
        };
        try {
            m_connectionManager->checkNotConnected();
        } catch (...) {
            release(std::current_exception());
            return;
        }
        // The text is made before the job is queued, so the write connection is not held up by
        // building it.
        const QString json = schema.toJsonText();
        poolSubmitWrite(ConnectionJob{[json](SqliteConnection &connection) {
                                          connection.execute(QStringLiteral("SELECT powersync_replace_schema(?)"), {json});
                                      },
                                      [this, schema, release](std::exception_ptr error) {
                                          // Only a schema the extension accepted becomes the one in force.
                                          if (!error) {
                                              // The lock ends with this block, before `release`,
                                              // as the continuation may call schema(), which takes
                                              // the same mutex.
                                              QMutexLocker lock(&m_schemaMutex);
                                              m_schema = schema;
                                          }
                                          release(error);
                                      }});
    });
}

Schema PowerSyncDatabaseMixin::schema() const
{
    QMutexLocker lock(&m_schemaMutex);
    return m_schema;
}

QFuture<void> PowerSyncDatabaseMixin::updateSchema(const Schema &schema)
{
    try {
        // Checked before waiting, so an invalid schema fails even while initialisation is still
        // running.
        schema.validate();
    } catch (...) {
        return failedFuture<void>(std::current_exception());
    }
    auto [settle, future] = settledLater();
    whenInitialized([this, schema, settle = settle](std::exception_ptr error) {
        if (error)
            settle(error);
        else
            replaceSchema(schema, settle);
    });
    return future;
}

QFuture<void> PowerSyncDatabaseMixin::refreshSchema()
{
    auto [settle, future] = settledLater();
    whenInitialized([this, settle = settle](std::exception_ptr error) {
        if (error)
            settle(error);
        else
            poolRefreshSchema(settle);
    });
    return future;
}

void PowerSyncDatabaseMixin::submitRead(ConnectionJob job, const QString &)
{
    // The lambda is mutable because it moves the job out of its capture, so it can serve for one
    // run only.
    whenInitialized([this, job = std::move(job)](std::exception_ptr error) mutable {
        if (error)
            job.settle(error);
        else
            poolSubmitRead(std::move(job));
    });
}

void PowerSyncDatabaseMixin::submitWrite(ConnectionJob job, const QString &, std::optional<std::chrono::milliseconds> lockTimeout)
{
    // The deadline starts at the call, so waiting for initialisation counts too: with a time-out
    // of 500 ms and 300 ms of start-up left, 200 ms remain for the lock.
    if (lockTimeout)
        job.lockDeadline = QDeadlineTimer(*lockTimeout);
    whenInitialized([this, job = std::move(job)](std::exception_ptr error) mutable {
        if (error)
            job.settle(error);
        else
            poolSubmitWrite(std::move(job));
    });
}

std::function<void(const QSet<QString> &)> PowerSyncDatabaseMixin::updatesChannel() const
{
    // The channel is handed to the pool and to sync workers and may outlive the database. A weak
    // pointer keeps it from holding the hub alive; once the hub is gone, publishing does nothing.
    std::weak_ptr<UpdateHub> hub = m_updates;
    return [hub](const QSet<QString> &rawTables) {
        if (auto target = hub.lock())
            target->publish(rawTables);
    };
}

foundation::Stream<PowerSyncUpdateNotification> PowerSyncDatabaseMixin::updates() const
{
    return m_updates->friendly.stream();
}

// Each subscription gets its own pending set and timer state, shared by the listener and the
// flush, so listeners with different tables or intervals do not disturb one another.
foundation::Stream<UpdateNotification> PowerSyncDatabaseMixin::onChange(const QSet<QString> &tables, int throttleMs) const
{
    auto raw = m_updates->raw.stream();
    QPointer<QObject> context = m_context.get();
    return foundation::Stream<UpdateNotification>([raw, tables, throttleMs, context](const foundation::StreamSink<UpdateNotification> &sink) {
        struct Pending {
            QMutex mutex;
            QSet<QString> tables;
            bool scheduled = false;
        };
        auto pending = std::make_shared<Pending>();
        // Sent before listening to the raw stream, so the empty notification comes ahead of real
        // changes.
        sink.add(UpdateNotification{});
        auto flush = [pending, sink] {
            QSet<QString> changed;
            {
                QMutexLocker lock(&pending->mutex);
                // Emptying the set and clearing the flag under one lock means that a change
                // arriving just afterwards schedules a new flush instead of being left behind.
                changed.swap(pending->tables);
                pending->scheduled = false;
            }
            sink.add(UpdateNotification{changed});
        };
        auto subscription = raw.listen(nullptr, [pending, tables, throttleMs, context, flush](const UpdateNotification &notification) {
            const QSet<QString> changed = notification.tables & tables;
            if (changed.isEmpty())
                return;
            QMutexLocker lock(&pending->mutex);
            pending->tables.unite(changed);
            // A running timer is not restarted, so steady writes cannot put the notification off
            // for ever. With 10 ms, changes at 0, 4 and 9 ms arrive together at about 10 ms, and
            // one at 12 ms follows at about 22 ms.
            if (pending->scheduled || !context)
                return;
            pending->scheduled = true;
            // The flush runs in the thread of m_context, which needs a running event loop. Qt
            // drops the timer when that object is destroyed.
            QTimer::singleShot(throttleMs, context.data(), flush);
        });
        return std::function<void()>([subscription] { subscription.cancel(); });
    });
}

SyncStatus PowerSyncDatabaseMixin::currentStatus() const
{
    return m_connectionManager->currentStatus();
}

void PowerSyncDatabaseMixin::setStatus(const SyncStatus &status)
{
    m_connectionManager->manuallyChangeSyncStatus(status);
}

foundation::Stream<SyncStatus> PowerSyncDatabaseMixin::statusStream() const
{
    return m_connectionManager->statusStream();
}

QFuture<void> PowerSyncDatabaseMixin::connect(PowerSyncBackendConnectorPtr connector, std::optional<SyncOptions> options)
{
    auto [settle, future] = settledLater();
    whenInitialized([this, connector, options, settle = settle](std::exception_ptr error) {
        if (error) {
            settle(error);
            return;
        }
        // The manager's future does not exist until initialisation is over, so its outcome is
        // copied into the one already returned. Taking the finished future as argument makes the
        // continuation run after a failure too, and waitForFinished() rethrows that failure.
        m_connectionManager->connect(connector, options.value_or(SyncOptions{}))
            .then(QtFuture::Launch::Sync, [settle](QFuture<void> done) {
                try {
                    done.waitForFinished();
                    settle(nullptr);
                } catch (...) {
                    settle(std::current_exception());
                }
            });
    });
    return future;
}

QFuture<void> PowerSyncDatabaseMixin::disconnect()
{
    return m_connectionManager->disconnect();
}

QFuture<void> PowerSyncDatabaseMixin::disconnectAndClear(ConnectionAction beforeClear)
{
    // The sync connection is ended first, so it is not running while the data is cleared. A
    // failure at any stage skips the later ones and reaches the returned future.
    return disconnect()
        .then(QtFuture::Launch::Sync, [this, beforeClear] {
            // This yields a future inside a future; unwrap() flattens them, so the next step waits
            // for the commit and not merely for the queuing.
            return writeTransaction([beforeClear](SqliteConnection &connection) {
                if (beforeClear)
                    beforeClear(connection);
                connection.execute(QStringLiteral("select powersync_clear(?)"), {1});
            });
        })
        .unwrap()
        .then(QtFuture::Launch::Sync, [this] {
            // Reached only after the commit, so a rolled-back clear leaves the published status as
            // disconnect() left it.
            SyncStatus cleared;
            cleared.hasSynced = false;
            setStatus(cleared);
        });
}

} // namespace replivo
