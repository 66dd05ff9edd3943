#include "replivo/database/power_sync_database_mixin.h"

#include "replivo/database/extension_version.h"
#include "replivo/database/sqlite_exception.h"

#include <QPointer>
#include <QTimer>

#include <sqlite3.h>

namespace replivo {

namespace {

// The queue rows after a client id that form one transaction: the next row, then each row whose
// id follows on and whose transaction id is the same.
const QString kCrudTransactionQuery = QStringLiteral(
    "WITH RECURSIVE crud_entries AS ("
    " SELECT id, tx_id, data FROM ps_crud WHERE id = (SELECT min(id) FROM ps_crud WHERE id > ?)"
    " UNION ALL"
    " SELECT ps_crud.id, ps_crud.tx_id, ps_crud.data FROM ps_crud"
    " INNER JOIN crud_entries ON crud_entries.id + 1 = ps_crud.rowid"
    " WHERE crud_entries.tx_id = ps_crud.tx_id"
    ") SELECT id, tx_id, data FROM crud_entries ORDER BY id");

const QString kAwaitingCheckpoint = QStringLiteral("9223372036854775807");

template <typename T>
QFuture<T> failedFuture(std::exception_ptr error)
{
    QPromise<T> promise;
    QFuture<T> future = promise.future();
    promise.start();
    promise.setException(error);
    promise.finish();
    return future;
}

} // namespace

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

template <typename Work>
QFuture<void> PowerSyncDatabaseMixin::afterInit(Work work)
{
    return isInitialized().then(QtFuture::Launch::Sync, std::move(work)).unwrap();
}

void PowerSyncDatabaseMixin::baseInit()
{
    m_group = ActiveDatabaseGroup::referenceDatabase(m_path);
    if (m_group->referenceCount() > 1) {
        m_logger->warning(QStringLiteral(
            "Multiple instances for the same database have been detected. This can cause unexpected results, "
            "please check your PowerSync client instantiation logic if this is not intentional"));
    }
    // The offline status is read on a read connection before the database counts as initialised.
    m_connectionManager = std::make_unique<ConnectionManager>(m_group, [this] {
        auto text = std::make_shared<QString>();
        return poolReadLock([text](SqliteConnection &connection) {
                   ResultSet rows = connection.execute(QStringLiteral("SELECT powersync_offline_sync_status() AS r;"));
                   if (!rows.isEmpty())
                       *text = rows.first().at(0).toString();
               })
            .then(QtFuture::Launch::Sync, [text] { return *text; });
    });

    const Schema initialSchema = schema();
    poolInitialized()
        .then(QtFuture::Launch::Sync, [this] { return checkVersionAndInit(); })
        .unwrap()
        .then(QtFuture::Launch::Sync, [this, initialSchema] {
            return m_group->connectionMutex().synchronized([this, initialSchema] {
                m_connectionManager->checkNotConnected();
                return replaceSchema(initialSchema);
            });
        })
        .unwrap()
        .then(QtFuture::Launch::Sync, [this] { return m_connectionManager->resolveOfflineSyncStatus(); })
        .unwrap()
        .then(QtFuture::Launch::Sync, [this](QFuture<void> done) {
            try {
                done.waitForFinished();
            } catch (...) {
                m_initialized.setException(std::current_exception());
            }
            m_initialized.finish();
        });
}

QFuture<void> PowerSyncDatabaseMixin::checkVersionAndInit()
{
    return poolWriteLock(
        [](SqliteConnection &connection) {
            QVariant version;
            try {
                const ResultSet rows = connection.execute(QStringLiteral("SELECT powersync_rs_version() as version"));
                if (!rows.isEmpty())
                    version = rows.first()[QStringLiteral("version")];
            } catch (const std::exception &error) {
                throw SqliteException(SQLITE_ERROR, QStringLiteral("The powersync extension is not loaded correctly. Details: %1").arg(QString::fromUtf8(error.what())));
            }
            if (version.metaType().id() != QMetaType::QString) {
                throw SqliteException(SQLITE_ERROR, QStringLiteral("The powersync extension is not loaded correctly. Details: %1")
                                                        .arg(QStringLiteral("the version is not a text")));
            }
            ExtensionVersion::checkSupported(ExtensionVersion::parse(version.toString()));
            connection.execute(QStringLiteral("SELECT powersync_init()"));
        },
        QDeadlineTimer(QDeadlineTimer::Forever));
}

QFuture<void> PowerSyncDatabaseMixin::replaceSchema(const Schema &schema)
{
    const QString json = schema.toJsonText();
    return poolWriteLock(
               [json](SqliteConnection &connection) {
                   connection.execute(QStringLiteral("SELECT powersync_replace_schema(?)"), {json});
               },
               QDeadlineTimer(QDeadlineTimer::Forever))
        .then(QtFuture::Launch::Sync, [this, schema] {
            // Only a schema the extension accepted becomes the one in force.
            QMutexLocker lock(&m_schemaMutex);
            m_schema = schema;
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
        schema.validate();
    } catch (...) {
        return failedFuture<void>(std::current_exception());
    }
    return afterInit([this, schema] {
        return m_group->connectionMutex().synchronized([this, schema] {
            m_connectionManager->checkNotConnected();
            return replaceSchema(schema);
        });
    });
}

QFuture<void> PowerSyncDatabaseMixin::refreshSchema()
{
    return afterInit([this] { return poolRefreshSchema(); });
}

QFuture<void> PowerSyncDatabaseMixin::readLock(ConnectionAction action, const QString &)
{
    return afterInit([this, action = std::move(action)] { return poolReadLock(action); });
}

QFuture<void> PowerSyncDatabaseMixin::writeLock(ConnectionAction action, const QString &,
                                                std::optional<std::chrono::milliseconds> lockTimeout)
{
    const QDeadlineTimer deadline = lockTimeout ? QDeadlineTimer(*lockTimeout) : QDeadlineTimer(QDeadlineTimer::Forever);
    return afterInit([this, action = std::move(action), deadline] { return poolWriteLock(action, deadline); });
}

void PowerSyncDatabaseMixin::publishUpdates(const QSet<QString> &rawTables) const
{
    m_updates->publish(rawTables);
}

std::function<void(const QSet<QString> &)> PowerSyncDatabaseMixin::updatesChannel() const
{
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
        sink.add(UpdateNotification{});
        auto flush = [pending, sink] {
            QSet<QString> changed;
            {
                QMutexLocker lock(&pending->mutex);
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
            if (pending->scheduled || !context)
                return;
            pending->scheduled = true;
            QTimer::singleShot(throttleMs, context.data(), flush);
        });
        return std::function<void()>([subscription] { subscription.cancel(); });
    });
}

CrudTransactionStream PowerSyncDatabaseMixin::getCrudTransactions()
{
    return CrudTransactionStream(
        [this](qint64 afterClientId) {
            return read([afterClientId](SqliteConnection &connection) { return connection.execute(kCrudTransactionQuery, {afterClientId}); });
        },
        [this](qint64 lastClientId, std::optional<QString> writeCheckpoint) { return completeCrud(lastClientId, std::move(writeCheckpoint)); });
}

QFuture<void> PowerSyncDatabaseMixin::completeCrud(qint64 lastClientId, std::optional<QString> writeCheckpoint)
{
    return writeTransaction([lastClientId, writeCheckpoint](SqliteConnection &connection) {
        connection.execute(QStringLiteral("DELETE FROM ps_crud WHERE id <= ?"), {lastClientId});
        if (writeCheckpoint && connection.execute(QStringLiteral("SELECT 1 FROM ps_crud LIMIT 1")).isEmpty()) {
            connection.execute(QStringLiteral("UPDATE ps_buckets SET target_op = CAST(? as INTEGER) WHERE name='$local'"), {*writeCheckpoint});
        } else {
            connection.execute(QStringLiteral("UPDATE ps_buckets SET target_op = ") + kAwaitingCheckpoint + QStringLiteral(" WHERE name='$local'"));
        }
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

QFuture<void> PowerSyncDatabaseMixin::disconnect()
{
    return m_connectionManager->disconnect();
}

QFuture<void> PowerSyncDatabaseMixin::disconnectAndClear()
{
    return disconnect()
        .then(QtFuture::Launch::Sync, [this] {
            return writeTransaction([](SqliteConnection &connection) { connection.execute(QStringLiteral("select powersync_clear(?)"), {1}); });
        })
        .unwrap()
        .then(QtFuture::Launch::Sync, [this] {
            SyncStatus cleared;
            cleared.hasSynced = false;
            setStatus(cleared);
        });
}

} // namespace replivo
