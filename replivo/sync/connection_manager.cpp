/*
 * Keeps a database's sync connection going: a worker is started on connect, started again after a
 * delay when it ends unasked, and stopped on disconnect. It also holds the current sync status and
 * publishes its changes. The asynchronous steps work on a shared core that can outlive the
 * manager, and connecting, disconnecting and retrying take the group's connection mutex in turn,
 * so none of them meets another half done. The active abort controller marks the present
 * connection, and its completion leads to the retry.
 */
#include "replivo/sync/connection_manager.h"

#include "replivo/database/state_error.h"
#include "replivo/sync/async.h"
#include "replivo/sync/core_sync_status.h"
#include "replivo/sync/message_port.h"
#include "replivo/sync/mutable_sync_status.h"

#include "foundation/ordered_json.h"
#include "foundation/stream_controller.h"
#include "foundation/unit.h"

#include <QPointer>
#include <QRecursiveMutex>

#include <stdexcept>

namespace replivo {

namespace {

void settleFrom(QFuture<void> done, const std::shared_ptr<QPromise<void>> &promise)
{
    // The continuation takes the future itself, since Qt skips one without that parameter when the
    // future has failed. waitForFinished() rethrows the failure, and finish() follows in either
    // case, or the caller would wait for ever.
    done.then(QtFuture::Launch::Sync, [promise](QFuture<void> finished) {
        try {
            finished.waitForFinished();
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
}

} // namespace

// Everything of the manager that its asynchronous steps reach: they hold it, so it outlives them,
// and they do nothing once the manager has gone (`closed`).
struct ConnectionManager::Core : std::enable_shared_from_this<Core> {
    using SubscriptionChanges = foundation::StreamController<foundation::Unit>;

    std::shared_ptr<ActiveDatabaseGroup> group;
    ConnectInternal connectInternal;
    foundation::LoggerPtr logger;
    foundation::TimersPtr timers;
    // The manager's thread: connecting and retrying run there.
    Mailbox home;
    QPointer<QObject> timerContext;

    foundation::StreamController<SyncStatus> statusBroadcast;
    // Recursive: a listener served synchronously while a status is published may read it.
    mutable QRecursiveMutex mutex;
    SyncStatus currentStatus;
    std::shared_ptr<AbortController> active;
    std::shared_ptr<SubscriptionChanges> subscriptionChanges;
    bool closed = false;

    void changeStatus(const SyncStatus &status)
    {
        QMutexLocker lock(&mutex);
        if (status == currentStatus)
            return;
        // A status without a sync time keeps the known one. If the current status says 10:00 and
        // the new one has neither field, the merged one still says 10:00 and takes hasSynced from
        // the current; a new time of 10:05 replaces it and sets hasSynced to true.
        SyncStatus merged = status;
        merged.lastSyncedAt = status.lastSyncedAt ? status.lastSyncedAt : currentStatus.lastSyncedAt;
        merged.hasSynced = status.lastSyncedAt ? std::optional<bool>(true) : (status.hasSynced ? status.hasSynced : currentStatus.hasSynced);
        // Compared again because a status that differed only by the missing fields equals the
        // current one once they are filled in, and listeners are then not told.
        if (merged == currentStatus)
            return;
        currentStatus = merged;
        // Published under the lock so that listeners see the statuses in the order they were set.
        statusBroadcast.add(merged);
    }

    bool isClosed() const
    {
        QMutexLocker lock(&mutex);
        return closed;
    }
    std::shared_ptr<AbortController> activeController() const
    {
        QMutexLocker lock(&mutex);
        return active;
    }
    void setActive(std::shared_ptr<AbortController> controller)
    {
        QMutexLocker lock(&mutex);
        active = std::move(controller);
    }
    void clearActive(const std::shared_ptr<AbortController> &controller)
    {
        // The continuation of an abort can come after a newer connection was made active, and that
        // one must stay.
        QMutexLocker lock(&mutex);
        if (active == controller)
            active.reset();
    }

    QFuture<void> abortCurrentSync()
    {
        auto controller = activeController();
        if (!controller)
            return QtFuture::makeReadyFuture();
        if (controller->aborted())
            return controller->onCompletion();
        auto self = shared_from_this();
        return controller->abort().then(QtFuture::Launch::Sync, [self, controller] { self->clearActive(controller); });
    }

    // The subscribed streams, as the worker is to see them (the application subscribes to none).
    foundation::Stream<QList<StreamSubscription>> subscribedStreams(const std::shared_ptr<SubscriptionChanges> &changes) const
    {
        return changes->stream().map([](const foundation::Unit &) { return QList<StreamSubscription>(); });
    }

    static Async<void> connect(std::shared_ptr<Core> core, PowerSyncBackendConnectorPtr connector, SyncOptions options)
    {
        auto controller = std::make_shared<AbortController>();
        auto changes = std::make_shared<SubscriptionChanges>();
        // Held until the worker has announced itself, not for the life of the connection, so that
        // a later disconnect() can get it.
        co_await core->group->connectionMutex().lock();
        std::exception_ptr failure;
        try {
            co_await core->abortCurrentSync();
            // Checked after the waits above, because the manager may have gone in the meantime.
            if (core->isClosed())
                throw StateError(QStringLiteral("The database is closed"));
            {
                // Both change under one lock and before the worker starts, so checkNotConnected()
                // refuses a schema update even while the start is still going on.
                QMutexLocker lock(&core->mutex);
                core->subscriptionChanges = changes;
                core->active = controller;
            }
            co_await connectWithSyncLock(core, controller, changes, connector, options);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            // Nothing will ever end this connection but this: it must not hold up a disconnect
            // or a schema update.
            controller->completeAbort();
            core->clearActive(controller);
        }
        // Unlocked on both paths and before the failure goes on to the caller, or no later
        // connect, disconnect or retry could proceed.
        core->group->connectionMutex().unlock();
        if (failure)
            std::rethrow_exception(failure);
    }

    static Async<void> connectWithSyncLock(std::shared_ptr<Core> core, std::shared_ptr<AbortController> controller,
                                           std::shared_ptr<SubscriptionChanges> changes, PowerSyncBackendConnectorPtr connector,
                                           SyncOptions options)
    {
        // If this throws, `ended` below is never registered, and the caller has to deal with the
        // failed controller itself.
        co_await core->connectInternal(controller, core->subscribedStreams(changes), connector, options);
        // The controller keeps this continuation until its worker ends, and the core keeps the
        // controller: a strong reference back would keep both for ever once the manager has gone
        // with a worker still running.
        const std::weak_ptr<Core> weakCore = core;
        const std::weak_ptr<AbortController> weak = controller;
        const std::function<void(QFuture<void>)> ended = [weakCore, weak, changes, connector, options](QFuture<void>) {
            auto live = weak.lock();
            auto liveCore = weakCore.lock();
            if (live && liveCore)
                workerEnded(liveCore, live, changes, connector, options);
        };
        whenFinished(controller->onCompletion(), core->home.poster(), ended);
    }

    // The worker of `controller` has ended. Unless that was asked for, a new one starts after the
    // retry delay, which the abort of `controller` (a disconnect or a newer connect) cuts short.
    static void workerEnded(std::shared_ptr<Core> core, std::shared_ptr<AbortController> controller,
                            std::shared_ptr<SubscriptionChanges> changes, PowerSyncBackendConnectorPtr connector, SyncOptions options)
    {
        if (controller->aborted() || core->isClosed() || !core->timerContext)
            return;
        // The delay is the same for each attempt and their number has no limit: with a retryDelay
        // of 5 s, a worker that ends at once is started again about every 5 s. The controller
        // stays active meanwhile, so abortCurrentSync() can still reach it.
        const foundation::TimerHandle wait = core->timers->singleShot(options.retryDelay, core->timerContext.data(),
                                                                      [core, controller, changes, connector, options] {
                                                                          retry(core, controller, changes, connector, options);
                                                                      });
        const std::function<void(QFuture<void>)> cutShort = [wait](QFuture<void>) { wait.cancel(); };
        whenFinished(controller->onAbort(), core->home.poster(), cutShort);
    }

    static Async<void> retry(std::shared_ptr<Core> core, std::shared_ptr<AbortController> ended,
                             std::shared_ptr<SubscriptionChanges> changes, PowerSyncBackendConnectorPtr connector, SyncOptions options)
    {
        co_await core->group->connectionMutex().lock();
        // While this waited for the mutex, a disconnect may have aborted `ended` or a connect may
        // have put its own controller in place. Without the check a second worker would then start
        // beside the new one, or after the user had disconnected.
        if (!ended->aborted() && !core->isClosed() && core->activeController() == ended) {
            auto controller = std::make_shared<AbortController>();
            core->setActive(controller);
            core->logger->warning(QStringLiteral("Sync client failed, retrying..."));
            std::exception_ptr failure;
            try {
                co_await connectWithSyncLock(core, controller, changes, connector, options);
            } catch (...) {
                failure = std::current_exception();
            }
            if (failure) {
                core->logger->warning(QStringLiteral("Sync client could not start"), foundation::LogError(failure));
                controller->completeAbort();
                // connectWithSyncLock() threw before it registered its continuation, so completing
                // the controller schedules nothing and the next attempt has to be arranged by this
                // direct call. The new controller remains active, which lets the next retry() pass
                // its check.
                workerEnded(core, controller, changes, connector, options);
            }
        }
        core->group->connectionMutex().unlock();
    }
};

ConnectionManager::ConnectionManager(std::shared_ptr<ActiveDatabaseGroup> group, ConnectInternal connectInternal,
                                     foundation::LoggerPtr logger, foundation::TimersPtr timers)
    : m_core(std::make_shared<Core>())
{
    m_core->group = std::move(group);
    m_core->connectInternal = std::move(connectInternal);
    m_core->logger = logger ? std::move(logger) : std::make_shared<foundation::Logger>();
    m_core->timers = std::move(timers);
    m_timerContext = std::make_unique<QObject>();
    m_core->timerContext = m_timerContext.get();
}

ConnectionManager::~ConnectionManager()
{
    {
        QMutexLocker lock(&m_core->mutex);
        // Set before the mailbox closes, so that a coroutine still under way finds it at its next
        // check; the core lives on for as long as such a coroutine holds it.
        m_core->closed = true;
    }
    m_core->home.close();
}

SyncStatus ConnectionManager::currentStatus() const
{
    QMutexLocker lock(&m_core->mutex);
    return m_core->currentStatus;
}

foundation::Stream<SyncStatus> ConnectionManager::statusStream() const
{
    return m_core->statusBroadcast.stream();
}

void ConnectionManager::manuallyChangeSyncStatus(const SyncStatus &status)
{
    m_core->changeStatus(status);
}

void ConnectionManager::resolveOfflineSyncStatus(const QString &statusJson)
{
    const auto json = foundation::parseJson(statusJson.toUtf8());
    if (json.isLeft())
        throw std::invalid_argument(json.left().toStdString());
    MutableSyncStatus status;
    status.applyFromCore(CoreSyncStatus::fromJson(json.right()));
    manuallyChangeSyncStatus(status.immutableSnapshot(true));
}

void ConnectionManager::checkNotConnected() const
{
    // Also throws while a retry is pending or an abort has not completed, since the controller is
    // still set then.
    if (m_core->activeController())
        throw StateError(QStringLiteral("Cannot update schema while connected"));
}

void ConnectionManager::setActiveAbortController(std::shared_ptr<AbortController> controller)
{
    m_core->setActive(std::move(controller));
}

std::shared_ptr<AbortController> ConnectionManager::activeAbortController() const
{
    return m_core->activeController();
}

QFuture<void> ConnectionManager::connect(PowerSyncBackendConnectorPtr connector, SyncOptions options)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> result = promise->future();
    if (!m_core->connectInternal) {
        promise->setException(std::make_exception_ptr(StateError(QStringLiteral("This database cannot start a sync worker"))));
        promise->finish();
        return result;
    }
    const std::shared_ptr<Core> core = m_core;
    // Posted so that the coroutine starts on the manager's thread whichever thread calls; the
    // promise gives the caller a future before that has happened.
    core->home.post([core, connector, options, promise] { settleFrom(Core::connect(core, connector, options).future(), promise); });
    return result;
}

QFuture<void> ConnectionManager::disconnect()
{
    const std::shared_ptr<Core> core = m_core;
    // A connect in progress holds this mutex, so the abort waits until that connect has finished
    // and then ends its worker.
    return core->group->connectionMutex()
        .synchronized([core] {
            return core->abortCurrentSync().then(QtFuture::Launch::Sync, [core] {
                std::shared_ptr<Core::SubscriptionChanges> changes;
                {
                    QMutexLocker lock(&core->mutex);
                    // Taken out under the lock but closed outside it, so that nothing the close
                    // sets off runs while this function holds the mutex.
                    changes.swap(core->subscriptionChanges);
                }
                if (changes)
                    changes->close();
            });
        })
        .then(QtFuture::Launch::Sync, [core] {
            // changeStatus() locks the mutex a second time, which a recursive mutex allows.
            // Holding it from the read on keeps a newer sync time from coming in between and being
            // overwritten by the older one.
            QMutexLocker lock(&core->mutex);
            SyncStatus disconnected;
            disconnected.lastSyncedAt = core->currentStatus.lastSyncedAt;
            core->changeStatus(disconnected);
        });
}

} // namespace replivo
